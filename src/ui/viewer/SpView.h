#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "core/app/Session.h"

class QLineEdit;
class QListWidget;

namespace talven {

// The line editor: every line of the script that scriptPath names, in file order; the
// lines selected are marked for removal, and Save writes the script without them.
class CSpView : public QDialog {
  Q_OBJECT

 public:
  explicit CSpView(const Session& session, QWidget* parent = nullptr);

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ReadScriptLines();
  void UpdateMarkedCount();

  const Session& m_session;
  QListWidget* m_list = nullptr;
  QLineEdit* m_marked = nullptr;
  QLineEdit* m_scriptFile = nullptr;
  QLineEdit* m_total = nullptr;
  std::vector<std::string> m_lines;  // as bytes, in file order
  bool m_read = false;
};

}  // namespace talven
