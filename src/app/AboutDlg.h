/*
 * Declares the Qt about dialog and the version string the application reports.
 */
#pragma once

#include <QDialog>

namespace talven {

inline constexpr const char* kVersion = "1.0.0.1";

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace talven
