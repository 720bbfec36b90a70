// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/config/ConfigRecord.h"
#include "core/folders/PathCompact.h"
#include "core/session/Session.h"

class QWidget;

namespace talven {

// One Browse button of a dialog: the stored folder it starts from and the members it
// fills.
struct BrowseField {
  TextField stored;
  std::string* shortPath;
  std::string* display = nullptr;        // none in the properties dialog
  std::string_view missingMessage = {};  // told when the chosen folder has gone meanwhile
  // The display form: the long path shortened to this width, or the short path so
  // shortened where the dialog shows short paths only.
  std::size_t displayWidth = kDisplayWidth;
  bool displayFromShortPath = false;
};

// Where the starting folder is read: through a holder, as the option dialogs do, or
// from the file image, as the properties dialog does.
enum class BrowseRecord { Holder, Image };

// Lets the user pick a folder, starting from the one last saved for the field (not an
// earlier choice in the same dialog). On a choice the short path and the display form
// (the long path shortened to the display width) go into the members and 1 is
// returned; the caller then refreshes its controls. 0 when nothing changed.
int BrowseForFolder(const Session& session, QWidget* owner, const BrowseField& field,
                    BrowseRecord record = BrowseRecord::Holder);

}  // namespace talven
