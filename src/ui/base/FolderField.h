// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <string>

class QLineEdit;
class QPushButton;

namespace talven {

// A folder of an option dialog: the visible display text (which the user may edit),
// the hidden full path that only Browse changes, and the Browse button.
class CFolderField : public QWidget {
  Q_OBJECT

 public:
  // name: the stem of the controls' object names (nameDisplay, namePath, nameBrowse).
  CFolderField(const QString& label, const QString& browseText, const QString& tip,
               const QString& name, QWidget* parent = nullptr);

  QLineEdit* DisplayEdit() const { return m_display; }
  QLineEdit* PathEdit() const { return m_path; }
  QPushButton* BrowseButton() const { return m_browse; }

  // Data exchange with the dialog's members.
  void ToControls(const std::string& path, const std::string& display);
  void FromControls(std::string& path, std::string& display) const;

 private:
  QLineEdit* m_display;
  QLineEdit* m_path;
  QPushButton* m_browse;
};

}  // namespace talven
