// SPDX-License-Identifier: MIT
#pragma once

// The settings step of the properties dialog, which edits every setting at once.

#include <span>

#include "core/config/ConfigRecord.h"
#include "core/session/Session.h"

namespace talven {

// The folders the properties dialog shows, by their full paths: scripts, drawings,
// release 12, 13 and 14 output, purge output, DXF output, A2000 output and the output of
// the newer releases.
std::span<const FolderPair> PropertiesFolders();

// The OK of the properties dialog: every setting it shows goes from `members` into a
// fresh read of the record; a folder changed there also gets its display copy (the one
// its Browse made, or the folder shortened); scriptPath is rebuilt. foldersDiffer is
// taken as the dialog set it and no folder is tested. 1 when written.
int StoreProperties(const Session& session, const ConfigRecord& opened,
                    const ConfigRecord& members);

}  // namespace talven
