// SPDX-License-Identifier: MIT
#pragma once

// Creating a folder from the folder browser: the checks of the folder under which it
// goes, and the creation with its messages.

#include <optional>
#include <string>

#include "core/session/Session.h"

namespace talven {

// Whether the folder selected in the browser can take a new folder; when it has gone
// or become a file the user is told so.
bool CheckCurrentFolder(const Session& session, const std::string& folder);

// Creates the folder named (blanks at both ends removed) under the given folder. The
// new path when it exists afterwards, also when it existed already; nothing after a
// message when it could not be made.
std::optional<std::string> CreateNewFolder(const Session& session, const std::string& parent,
                                           const std::string& name);

}  // namespace talven
