#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "config/ConfigRecord.h"
#include "folders/SameFolderWarning.h"

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace talven {

class CFolderField;
class CSameFolderWarningLines;

// What the option dialogs share: each one declares its folder fields, choices, texts
// and description, and this base lays them out and exchanges them with the members.
class COptionsDlg : public QDialog {
  Q_OBJECT

 public:
  // The data exchange: towards the controls, or back into the members with the
  // standard validation (false after its message, the control then has the focus).
  bool UpdateData(bool saveAndValidate);

  void accept() override;

 protected:
  COptionsDlg(const Session& session, const QString& caption, QWidget* parent);

  struct FolderEntry {
    QString label;
    QString browseText;
    QString tip;
    QString name;  // stem of the controls' object names
    std::string ConfigRecord::*stored;  // where Browse starts
    std::string* path;
    std::string* display;
    bool updatesWarning = false;  // the same-folder test runs after its Browse
  };
  CFolderField* AddFolder(const FolderEntry& entry);

  // A group of radio buttons bound to an int: the index of the checked one, -1 for none.
  void AddChoice(const QString& title, const QString& name, const QStringList& choices,
                 int* member);

  // A text bound to a member, validated against the record field it is stored in. With
  // exchangeOnChange every change runs the data exchange.
  QLineEdit* AddText(const QString& label, const QString& name, std::string* member,
                     std::size_t capacity, bool exchangeOnChange);

  void AddDescription(const QStringList& lines, const QStringList& notes);

  // The same-folder warning over the two short paths the function compares.
  void AddSameFolderWarning(SameFolderTexts texts, std::function<int()> compare);

  // Called by the derived dialog when all is declared: lays out and fills the controls.
  void Finish();

  // A check of the whole dialog on OK, after the data exchange; false keeps it open.
  virtual bool Validate() { return true; }

  void UpdateWarning();

  const Session& m_session;

 private:
  struct Binding {
    std::function<void()> toControls;
    std::function<bool()> fromControls;
  };

  std::vector<Binding> m_bindings;
  QVBoxLayout* m_fields;
  QVBoxLayout* m_choices;
  QGroupBox* m_description = nullptr;
  CSameFolderWarningLines* m_warning = nullptr;
  SameFolderTexts m_warningTexts{};
  std::function<int()> m_compare;
  bool m_exchanging = false;
  QLineEdit* m_firstText = nullptr;  // where the focus starts
};

}  // namespace talven
