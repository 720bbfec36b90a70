// SPDX-License-Identifier: MIT
#include "ui/base/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

#include "platform/Platform.h"
#include "ui/base/ByteText.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

struct TestAnswers {
  std::deque<QMessageBox::StandardButton> buttons;
  std::deque<SaveFileAnswer> saveFiles;
  std::vector<Message> answered;
};

TestAnswers& Answers() {
  static TestAnswers answers;
  return answers;
}

std::optional<QMessageBox::StandardButton> TakeAnswer(const Message& message) {
  TestAnswers& answers = Answers();
  if (answers.buttons.empty()) return std::nullopt;
  const auto button = answers.buttons.front();
  answers.buttons.pop_front();
  answers.answered.push_back(message);
  return button;
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The text with the blanks inside its paths made unbreakable: words on both sides of such
// a blank hold a separator.
QString KeepPathsTogether(QString text) {
  const auto holdsSeparator = [&text](qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i)
      if (text[i].unicode() < 0x80 && platform::IsSeparator(static_cast<char>(text[i].unicode())))
        return true;
    return false;
  };
  qsizetype wordStart = 0;
  qsizetype previousStart = -1;  // of the word before a blank, when one came right before
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || text[i] == u' ' || text[i] == u'\n';
    if (!end) continue;
    if (previousStart >= 0 && holdsSeparator(previousStart, wordStart - 1) &&
        holdsSeparator(wordStart, i))
      text[wordStart - 1] = QChar(0x00A0);
    previousStart = i < text.size() && text[i] == u' ' ? wordStart : -1;
    wordStart = i + 1;
  }
  return text;
}

QMessageBox::StandardButton Run(const Message& message, QMessageBox::StandardButtons buttons,
                                const QString& details = {}) {
  if (const auto answer = TakeAnswer(message)) return *answer;
  // Every box is captioned alike: a message without a caption of its own takes the
  // application's title, as the framework's message boxes do.
  const QString caption =
      CoreText(message.caption.empty() ? std::string(kApplicationTitle) : message.caption);
  QMessageBox box(BoxIcon(message.icon), caption, KeepPathsTogether(CoreText(message.text)),
                  buttons, DialogOwner());
  // Wide enough for its caption, which a small box would cut, and for the longest path of
  // its text, which would otherwise break at a blank in it or after its first separator,
  // as far as the screen has room.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    int longest = 0;
    for (const QString& word : box.text().split(QRegularExpression("[ \\n]"), Qt::SkipEmptyParts))
      longest = std::max(longest, box.fontMetrics().horizontalAdvance(word));
    const QScreen* screen = box.screen();
    const int room = screen ? screen->availableGeometry().width() * 4 / 5 : 800;
    const int width =
        std::min(std::max(box.fontMetrics().horizontalAdvance(caption) + 160, longest + 120), room);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (message.defaultNo && (buttons & QMessageBox::No)) box.setDefaultButton(QMessageBox::No);
  if (!details.isEmpty()) {
    // The first lines under the text at once; a longer list whole under Show Details.
    constexpr qsizetype kShown = 20;
    const QStringList lines = details.split('\n');
    QStringList shown = lines.mid(0, kShown);
    if (lines.size() > kShown) {
      shown << Ui::tr("... and %1 more, under Show Details...").arg(lines.size() - kShown);
      box.setDetailedText(details);
    }
    box.setInformativeText(shown.join('\n'));
  }
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QWidget* DialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  // The focus may be on no window of the program (under some window managers, after a
  // box closed with its dialog).
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->inherits("QMainWindow")) return window;
  return nullptr;
}

void QtPrompter::ShowMessage(const Message& message) { Run(message, QMessageBox::Ok); }

void QtPrompter::ShowDetails(const Message& message, const QString& details) {
  Run(message, QMessageBox::Ok, details);
}

bool QtPrompter::AskYesNo(const Message& question) {
  return Run(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompter::KeepWaiting(const std::string& path, std::chrono::milliseconds waited) {
  using namespace std::chrono_literals;
  if (!m_busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busy = true;
  }
  if (!m_waitBox && waited >= 1s) {
    m_waitBox =
        new QMessageBox(QMessageBox::Information, ShowBytes(kApplicationTitle),
                        Ui::tr("Another run of TALVEN holds %1.\nWaiting for it to finish; "
                               "Cancel gives up what was to be saved.")
                            .arg(ShowBytes(path)),
                        QMessageBox::Cancel, DialogOwner());
    // Shown, not run: the wait goes on beneath it, and only Cancel can be pressed.
    m_waitBox->setWindowModality(Qt::ApplicationModal);
    m_waitBox->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(m_waitBox, &QMessageBox::finished, [this] { m_waitCancelled = true; });
    m_waitBox->show();
  }
  QApplication::processEvents();
  return !m_waitCancelled;
}

void QtPrompter::WaitOver() {
  if (m_waitBox) {
    m_waitBox->disconnect();
    m_waitBox->close();
  }
  if (m_busy) QApplication::restoreOverrideCursor();
  m_busy = m_waitCancelled = false;
}

QStringList SaveDialogFilters(const std::string& filter) {
  QStringList filters;
  const QStringList parts = ShowText(filter).split('|');
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
    // Qt reads the patterns from the parentheses of the name.
    filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
  }
  return filters;
}

SaveFileAnswer QtPrompter::AskSaveFile(const SaveFileRequest& request) {
  TestAnswers& answers = Answers();
  if (!answers.saveFiles.empty()) {
    const SaveFileAnswer answer = answers.saveFiles.front();
    answers.saveFiles.pop_front();
    return answer;
  }
  // Where the caller says which file a choice makes, the replace question is asked
  // about that file, not about the name the dialog shows.
  const bool askAboutFinal = request.overwritePrompt && request.finalPath;
  QFileDialog dialog(DialogOwner());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ShowText(request.defaultExtension));
  dialog.setNameFilters(SaveDialogFilters(request.filter));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt || askAboutFinal);
  // Opened in the proposed file's folder: given the whole path alone, a native dialog
  // takes only the name and opens in the working folder, where the script would go.
  if (const std::size_t cut = request.proposedPath.find_last_of(platform::kSeparators);
      cut != std::string::npos)
    dialog.setDirectory(ShowBytes(request.proposedPath.substr(0, cut + 1)));
  dialog.selectFile(ShowBytes(request.proposedPath));
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The dialog gives Qt's separators; the record and the scripts keep the system's.
    std::string chosen = ChosenPathBytes(
        QDir::toNativeSeparators(dialog.selectedFiles().constFirst()), request.proposedPath);
    if (!askAboutFinal) return {SaveFileAnswer::Result::Ok, std::move(chosen)};
    const std::string final = request.finalPath(chosen);
    if (platform::Status(final) == platform::PathKind::Missing ||
        Run({.text = WithArgs(Ui::tr("%1 already exists.\nDo you want to replace it?"), {final}),
             .caption = Ui::tr("Confirm Save As").toStdString(),
             .icon = MessageIcon::Warning,
             .defaultNo = true},
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
      return {SaveFileAnswer::Result::Ok, std::move(chosen)};
  }
}

void QtPrompter::AnswerNextMessage(QMessageBox::StandardButton button) {
  Answers().buttons.push_back(button);
}
void QtPrompter::AnswerNextSaveFile(SaveFileAnswer answer) {
  Answers().saveFiles.push_back(std::move(answer));
}
std::vector<Message>& QtPrompter::AnsweredMessages() { return Answers().answered; }
void QtPrompter::ClearTestAnswers() { Answers() = {}; }

}  // namespace talven
