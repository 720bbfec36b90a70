// SPDX-License-Identifier: MIT
#pragma once

#include "core/config/ConfigRecord.h"
#include "core/session/Session.h"
#include "ui/base/DataExchange.h"
#include "ui/base/TalvenDialog.h"

#include <cstdint>
#include <initializer_list>

#include "ui/base/ChoiceButtons.h"

class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace talven {

// Every setting of every function in one dialog: the folders by their full paths, the
// script name, the choices and the two texts that the scripts write into their lines.
class CPropertiesDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  CPropertiesDlg(const Session& session, const ConfigRecord& record, QWidget* parent = nullptr);

  // What OK stores, and the record the dialog opened with.
  const ConfigRecord& Members() const { return m_members; }
  const ConfigRecord& Opened() const { return m_opened; }

  void accept() override;

 protected:
  void OnFirstShow() override;

 private:
  // The dialog's sections, top to bottom: the folders, the script name and the two-line
  // commands, and the console host on the left; the choices and the purge on the right.
  void AddFolders(QVBoxLayout* into);
  void AddTexts(QVBoxLayout* into);
  QGroupBox* MakeRunBox();
  void AddChoices(QVBoxLayout* into);
  QGroupBox* MakePurge();
  QGroupBox* MakeRepeat();
  // A group of buttons bound to a number.
  QGroupBox* Choice(const char* title, const char* name, NumberField field,
                    std::initializer_list<const char*> texts, ChoiceLook look, int columns = 0,
                    std::initializer_list<std::int32_t> values = {});

  void OnBrowse(const FolderPair& folder, QLineEdit* edit);

  const Session& m_session;
  const ConfigRecord m_opened;
  ConfigRecord m_members;
  CDataExchange m_exchange;
};

// The properties command: the dialog filled from the record, stored back on OK.
// true when it ended with OK and the record was written.
bool RunProperties(const Session& session, QWidget* parent = nullptr);

}  // namespace talven
