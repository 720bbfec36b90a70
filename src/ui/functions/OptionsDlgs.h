// SPDX-License-Identifier: MIT
#pragma once

// The option dialogs of the script functions, and the option step that runs them.

#include <memory>
#include <optional>
#include <string_view>

#include "ui/functions/OptionsDlg.h"

namespace talven {

// The dialog of a function over the members it opens with.
std::unique_ptr<COptionsDlg> MakeOptionsDlg(const Session& session, std::string_view key,
                                            const ConfigRecord& members, QWidget* parent = nullptr);

// The option step of a function: its dialog, filled from the record, stored on OK; a
// store refused keeps the dialog open. The settings as stored (when the output folder
// exists where the function tests it), none when the dialog was cancelled.
std::optional<ConfigRecord> RunOptions(const Session& session, std::string_view key,
                                       QWidget* parent = nullptr);

}  // namespace talven
