// SPDX-License-Identifier: MIT
#pragma once

// The members of the selection family, and the selection step that runs them.

#include "ui/scripts/SelectDlg.h"

namespace talven {

// The member of a selection step, over the texts its opener sets.
std::unique_ptr<CSelectDlg> MakeSelectDlg(const Session& session, std::string_view key,
                                          std::vector<std::string> texts,
                                          std::optional<ConfigRecord> record = std::nullopt,
                                          QWidget* parent = nullptr);

// The selection step of a function over the settings its option dialog stored: opens
// the dialog that they choose, with its texts, and runs it. Whether it ended with OK;
// false when the settings choose none.
bool RunSelection(const Session& session, const ScriptFunction& function,
                  const ConfigRecord& stored, QWidget* parent = nullptr);

}  // namespace talven
