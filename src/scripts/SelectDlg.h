#pragma once

#include <QDialog>

#include <span>
#include <string>
#include <vector>

#include "app/Session.h"
#include "scripts/FillDrawingList.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace talven {

// A read-only text of a selection dialog, set by its opener.
struct SelectDlgField {
  const char* label;
  const char* objectName;
};

// What tells the members of the selection family apart.
struct SelectDlgMember {
  const char* caption;
  std::vector<SelectDlgField> fields;
  RenamingPass renaming;  // members without the pass show the wait cursor instead
  int (*writer)(const Session&, std::span<const std::string>);
  std::vector<const char*> hints = {};  // lines beside the list
};

// The drawing-selection dialog shared by every script function: lists the input
// folder's drawings when it opens and hands the selected ones to the writer on OK.
class CSelectDlg : public QDialog {
  Q_OBJECT

 public:
  // texts: the read-only texts, in the order of member.fields.
  CSelectDlg(const Session& session, const SelectDlgMember& member, std::vector<std::string> texts,
             QWidget* parent = nullptr);

  // The selected drawings, in list order.
  std::vector<std::string> SelectedNames() const;

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  void UpdateSelectedCount();

  const Session& m_session;
  const SelectDlgMember& m_member;
  QListWidget* m_list = nullptr;
  QLineEdit* m_selected = nullptr;
  QLineEdit* m_total = nullptr;
  QLabel* m_leftOut = nullptr;
  bool m_filled = false;
};

}  // namespace talven
