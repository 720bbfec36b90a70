// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/session/Prompter.h"

namespace talven::test {

// Records what core shows and answers its questions from queues. A question with an
// empty queue fails the test and gets a "no" or a cancel.
class ScriptedPrompter : public Prompter {
 public:
  void ShowMessage(const Message& message) override { messages.push_back(message); }

  bool AskYesNo(const Message& question) override {
    questions.push_back(question);
    if (yesNoAnswers.empty()) {
      ADD_FAILURE() << "unexpected question: " << question.text;
      return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
  }

  SaveFileAnswer AskSaveFile(const SaveFileRequest& request) override {
    saveRequests.push_back(request);
    if (saveAnswers.empty()) {
      ADD_FAILURE() << "unexpected save question for " << request.proposedPath;
      return {};
    }
    const SaveFileAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Message& message : messages) texts.push_back(message.text);
    return texts;
  }

  std::vector<Message> messages;
  std::vector<Message> questions;
  std::vector<SaveFileRequest> saveRequests;
  std::deque<bool> yesNoAnswers;
  std::deque<SaveFileAnswer> saveAnswers;
};

}  // namespace talven::test
