// SPDX-License-Identifier: MIT
// The German translation is whole: every text that a dialog or the main window shows in
// English is shown translated (or is in the catalogue as the same word), and the
// catalogue keeps each text's placeholders and its mnemonic. Without a translation the
// texts are the English ones the other tests hold byte for byte.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "DialogDrivers.h"
#include "ScopedEnv.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/viewer/ScriptLines.h"
#include "ui/app/AboutDlg.h"
#include "ui/app/MainFrame.h"
#include "ui/base/Translate.h"
#include "ui/config/PropertiesDlg.h"
#include "ui/folders/CreateFolderDlg.h"
#include "ui/folders/FindFolderDlg.h"
#include "ui/folders/FolderBrowser.h"
#include "ui/functions/PurgeOptionsDlg.h"
#include "ui/scripts/SelectDlgs.h"
#include "ui/viewer/RunDlg.h"
#include "ui/viewer/RunsDlg.h"
#include "ui/viewer/ScriptPathDlg.h"
#include "ui/viewer/ScriptSelectDlg.h"
#include "ui/viewer/SpView.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

// Each text a widget shows, by where it stands: the path of child places from the window
// down, and what the text is (a title, a tip, a header, ...).
using Texts = std::map<std::string, QString>;

void Collect(QWidget* widget, const std::string& at, Texts& texts) {
  const auto put = [&](const char* what, const QString& text) {
    if (!text.isEmpty()) texts[at + " " + what] = text;
  };
  if (widget->isWindow()) put("title", widget->windowTitle());
  put("tip", widget->toolTip());
  put("status tip", widget->statusTip());
  put("accessible name", widget->accessibleName());
  if (auto* label = qobject_cast<QLabel*>(widget)) put("text", label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) put("text", button->text());
  if (auto* box = qobject_cast<QGroupBox*>(widget)) put("title", box->title());
  // What a user typed or a folder shown is no text of the program's.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) put("placeholder", edit->placeholderText());
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) put("suffix", spin->suffix());
  if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
    for (int column = 0; column < view->model()->columnCount(); ++column)
      put(("header " + std::to_string(column)).c_str(),
          view->model()->headerData(column, Qt::Horizontal).toString());
  }
  int place = 0;
  for (QAction* action : widget->actions()) {
    const std::string actionAt = at + " action " + std::to_string(place++);
    if (!action->text().isEmpty()) texts[actionAt + " text"] = action->text();
    if (!action->statusTip().isEmpty()) texts[actionAt + " status tip"] = action->statusTip();
    if (!action->toolTip().isEmpty() && action->toolTip() != QString(action->text()).remove('&'))
      texts[actionAt + " tip"] = action->toolTip();
  }
  place = 0;
  for (QObject* child : widget->children()) {
    if (auto* childWidget = qobject_cast<QWidget*>(child))
      Collect(childWidget, at + "/" + std::to_string(place++), texts);
  }
}

// The messages of a catalogue, as they stand in it; nothing when it cannot be read whole.
struct CatalogueMessage {
  QString source, translation;
  bool unfinished;
};
std::optional<std::vector<CatalogueMessage>> Catalogue(const char* file) {
  QFile ts(QString(TALVEN_SOURCE_DIR) + "/res/translations/" + file);
  if (!ts.open(QIODevice::ReadOnly)) return std::nullopt;
  QXmlStreamReader xml(&ts);
  std::vector<CatalogueMessage> messages;
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      const bool unfinished = xml.attributes().value("type") == u"unfinished";
      messages.push_back({source, xml.readElementText(), unfinished});
    }
  }
  if (xml.hasError()) return std::nullopt;
  return messages;
}

// A text that holds no word, or shows a path, a name or a number of the test's own.
bool IsData(const QString& text, const QString& home) {
  return !text.contains(QRegularExpression("[A-Za-z]")) || text.contains(home) ||
         text.contains(".SCR") || text.contains(".DWG") || text == "MYSCRIPT";
}

// How many mnemonics of a window repeat one before them: the buttons and labels together,
// and each menu by itself.
std::size_t RepeatedMnemonics(const Texts& texts) {
  std::map<std::string, std::set<QChar>> letters;
  std::size_t repeated = 0;
  for (const auto& [at, text] : texts) {
    if (!at.ends_with(" text")) continue;
    const qsizetype mark = QString(text).replace("&&", "  ").indexOf('&');
    if (mark < 0 || mark + 1 >= text.size()) continue;
    const std::size_t action = at.find(" action ");
    const std::string where = action == std::string::npos ? "window" : at.substr(0, action);
    if (!letters[where].insert(text[mark + 1].toLower()).second) ++repeated;
  }
  return repeated;
}

class TranslationTest : public test::UiTest {
 protected:
  void SetUp() override {
    for (const char* folder : kDefaultFolders) fs::create_directory(dir / folder);
    StoreRecord(FirstRunRecord(dir.Home()));
    for (const char* file : {"REL14DWG/A.DWG", "REL14DWG/B.DWG"})
      test::WriteBytes(dir / file, "AC1015");
    test::WriteBytes(dir / "SCRIPTS/ONE.SCR", "_OPEN " + (dir / "REL14DWG/A.DWG") +
                                                  " _SAVEAS _R13 " + (dir / "REL13DWG/A.DWG") +
                                                  " _QUIT _Y\r\n_RESUME \r\n");
    ASSERT_TRUE(m_german.load(QString(TALVEN_TRANSLATIONS) + "/talven_de.qm"));
    // The sources with %1, %2, ..., each as a whole text with anything in their places.
    const auto catalogue = Catalogue("talven_de.ts");
    ASSERT_TRUE(catalogue);
    const QRegularExpression mark("%\\d");
    for (const CatalogueMessage& message : *catalogue) {
      if (!message.source.contains(mark)) continue;
      QStringList pieces = message.source.split(mark);
      for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
      m_patterns.emplace_back("\\A" + pieces.join(".*") + "\\z",
                              QRegularExpression::DotMatchesEverythingOption);
    }
  }

  // Whether the catalogue holds the text, in any of the contexts it is looked up in, as it
  // stands or with its %1, %2, ... put in.
  bool InCatalogue(const QString& text) const {
    const QByteArray source = text.toUtf8();
    for (const char* context : {"Talven", "TalvenCore", "QPlatformTheme", "QMessageBox"})
      if (!m_german.translate(context, source.constData()).isEmpty()) return true;
    return std::any_of(
        m_patterns.begin(), m_patterns.end(),
        [&](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); });
  }

  // The texts of a window made anew, shown and handled as a user first sees it.
  static Texts TextsOf(const std::function<std::unique_ptr<QWidget>()>& make) {
    const std::unique_ptr<QWidget> window = make();
    window->show();
    QApplication::processEvents();
    Texts texts;
    Collect(window.get(), "", texts);
    window->close();
    return texts;
  }

  QTranslator m_german;
  std::vector<QRegularExpression> m_patterns;
};

TEST_F(TranslationTest, EveryTextOfEveryDialogIsTranslatedInGerman) {
  std::vector<std::pair<std::string, std::function<std::unique_ptr<QWidget>()>>> windows;
  for (const ScriptFunction& function : ScriptFunctions())
    windows.emplace_back(std::string(function.key) + " options",
                         [&] { return test::ShowOptionsDlg(session, function.key); });
  for (const SelectionStep* step : SelectionSteps())
    windows.emplace_back(std::string(step->key) + " selection", [&, step] {
      return std::make_unique<CSelectDlg>(session, *step, SelectTextsFor(step->key),
                                          std::vector<std::string>{"in", "MYSCRIPT.SCR", "out"});
    });
  const ScriptFile script =
      ParseScriptFile(dir / "SCRIPTS/ONE.SCR", test::ReadBytes(dir / "SCRIPTS/ONE.SCR"));
  windows.insert(
      windows.end(),
      {{"purge options", [&] { return std::make_unique<CPurgeOptionsDlg>(session, Stored()); }},
       {"properties", [&] { return std::make_unique<CPropertiesDlg>(session, Stored()); }},
       {"create folder",
        [&] { return std::make_unique<CCreateFolderDlg>(QString::fromStdString(dir / "")); }},
       {"script choice", [&] { return std::make_unique<CScriptSelectDlg>(session); }},
       {"folder browser",
        [&] {
          return std::make_unique<CFolderBrowser>(session, nullptr, "Please specify a folder",
                                                  dir / "SCRIPTS", CFolderBrowser::Options{});
        }},
       {"path to scripts",
        [&] { return std::make_unique<CScriptPathDlg>(session, dir / "SCRIPTS"); }},
       {"find folder", [&] { return std::make_unique<CFindFolderDlg>(session); }},
       {"line editor",
        [&] {
          auto editor = std::make_unique<CSpView>(session, nullptr, dir / "SCRIPTS/ONE.SCR");
          editor->show();
          editor->findChild<QPushButton*>("checkScript")->click();
          return editor;
        }},
       {"run", [&] { return std::make_unique<CRunDlg>(session, script); }},
       {"runs", [] { return std::make_unique<CRunsDlg>(); }},
       {"about", [] { return std::make_unique<CAboutDlg>(); }},
       {"main window", [&] { return std::make_unique<CMainFrame>(session); }}});

  // The runs' logs and settings of the test's own.
  const test::UserFolders folders(dir / "state", dir / "config");
  const QString home = QString::fromStdString(dir.Home());
  std::size_t compared = 0;
  for (const auto& [name, make] : windows) {
    SCOPED_TRACE(name);
    const Texts english = TextsOf(make);
    QCoreApplication::installTranslator(&m_german);
    const Texts german = TextsOf(make);
    QCoreApplication::removeTranslator(&m_german);
    ASSERT_EQ(german.size(), english.size()) << "the German window differs in its widgets";
    // Alt and a letter reach the same control in German as in English.
    EXPECT_LE(RepeatedMnemonics(german), RepeatedMnemonics(english));
    for (const auto& [at, text] : english) {
      if (IsData(text, home)) continue;
      ++compared;
      const auto translated = german.find(at);
      ASSERT_NE(translated, german.end()) << at;
      EXPECT_TRUE(translated->second != text || InCatalogue(text))
          << "not translated: \"" << text.toStdString() << "\" (" << at << ")";
    }
  }
  // The windows were walked: a walk that found no text would pass anything.
  EXPECT_GT(compared, 300u);
}

// The core's messages are found by their patterns, with the names and numbers put in as
// they are (a "%2" in a path too); what the table does not know, and everything without
// the translation, stays the core's English.
TEST_F(TranslationTest, TheCoresMessagesAreTranslatedByTheirPatterns) {
  const struct {
    std::string core;
    const char* german;
  } rows[] = {
      {"No Files Selected!", "Keine Dateien gewählt!"},
      {"line 3 saves to this file too", "Zeile 3 speichert auch in diese Datei"},
      {"Created [ /cad/%2/NIGHTLY.SCR ] file", "Datei [ /cad/%2/NIGHTLY.SCR ] erstellt"},
      {"The input folder /cad/in cannot be read: check that it exists and that you may list it.",
       "Der Eingabeordner /cad/in kann nicht gelesen werden: Prüfen Sie, ob er vorhanden ist "
       "und ob Sie ihn auflisten dürfen."},
      {"3 of 9 drawing(s) would stop AutoCAD at their output:\n1: x\n\nWrite the script anyway?",
       "3 von 9 Zeichnung(en) würden AutoCAD bei ihrer Ausgabe anhalten:\n1: x\n\nDas Skript "
       "trotzdem schreiben?"},
      {"A message of no pattern", "A message of no pattern"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CoreText(row.core), QString::fromStdString(row.core));
    QCoreApplication::installTranslator(&m_german);
    EXPECT_EQ(CoreText(row.core).toStdString(), row.german);
    QCoreApplication::removeTranslator(&m_german);
  }
}

// Each message of the catalogue is translated, with the placeholders of its source and,
// where the source has a mnemonic, one of its own.
TEST(TranslationCatalogue, KeepsEveryPlaceholderAndMnemonic) {
  for (const char* file : {"talven_de.ts", "qt_de.ts"}) {
    SCOPED_TRACE(file);
    const auto messages = Catalogue(file);
    ASSERT_TRUE(messages) << "the catalogue cannot be read whole";
    const QRegularExpression placeholder("%\\d");
    const auto marks = [&](const QString& text) {
      std::multiset<QString> found;
      for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured());
      return found;
    };
    const auto mnemonics = [](QString text) { return text.remove("&&").count('&'); };
    for (const auto& [source, translation, unfinished] : *messages) {
      EXPECT_FALSE(unfinished || translation.isEmpty()) << source.toStdString();
      EXPECT_EQ(marks(translation), marks(source)) << source.toStdString();
      EXPECT_EQ(mnemonics(translation), mnemonics(source)) << source.toStdString();
    }
    EXPECT_GT(messages->size(), 0u);
  }
}

}  // namespace
}  // namespace talven
