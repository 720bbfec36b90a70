// SPDX-License-Identifier: MIT
#include "core/folders/NewFolder.h"

#include "platform/Platform.h"

namespace talven {
namespace {

// Every failure here goes through the session's prompter, with the application title and the error
// icon.
void Error(const Session& session, std::string text) {
  session.prompter.ShowMessage({std::move(text), kApplicationTitle, MessageIcon::Error});
}

// " New A " gives "New A". Blanks inside the name stay. A text of nothing but blanks gives an
// empty one, and past that test the search from the end must find a character.
std::string Trimmed(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool CheckCurrentFolder(const Session& session, const std::string& folder) {
  switch (platform::Status(folder)) {
    case platform::PathKind::Folder:
      return true;
    case platform::PathKind::Missing:
      Error(session, "Folder <" + folder +
                         ">, although is still visible in the control, doesn't exist any "
                         "more.\nPlease select another folder.");
      return false;
    // Both kinds leave the switch for the message below it, which says the path is no folder
    // rather than that it is gone.
    case platform::PathKind::File:
    case platform::PathKind::Other:
      break;
  }
  Error(session, "Path <" + folder +
                     ">, although is still visible in the control, doesn't represent a folder "
                     "any more.\nPlease select another folder.");
  return false;
}

std::optional<std::string> CreateNewFolder(const Session& session, const std::string& parent,
                                           const std::string& name) {
  const std::string trimmed = Trimmed(name);
  // The root takes new folders too; a separator is never doubled.
  const std::string path = platform::JoinPath(parent, trimmed);
  // This test comes before the creation so that a folder already there counts as success. An empty
  // name is kept out of it, or the parent itself could pass for the new folder.
  if (!trimmed.empty() && platform::Status(path) == platform::PathKind::Folder) return path;
  if (trimmed.empty() || !platform::CreateFolder(path)) {
    Error(session, "Can't create directory <" + path + ">.\nReason");
    return std::nullopt;
  }
  return path;
}

}  // namespace talven
