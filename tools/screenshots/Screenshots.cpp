// SPDX-License-Identifier: MIT
// Pictures of the main dialogs for the user guide, made from the real dialogs over a
// sample home folder, headless: QT_QPA_PLATFORM=offscreen talven-screenshots OUT_DIR

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/viewer/ScriptLines.h"
#include "ui/app/MainFrame.h"
#include "ui/config/PropertiesDlg.h"
#include "ui/functions/OptionsDlgs.h"
#include "ui/scripts/SelectDlgs.h"
#include "ui/viewer/ScriptPathDlg.h"
#include "ui/viewer/ScriptSelectDlg.h"
#include "ui/viewer/SpView.h"

namespace {

namespace fs = std::filesystem;
using namespace talven;

// Renders the main window and a set of dialogs to PNG files over a sample home folder that main
// builds and removes again. EnsureConfiguration has to come before the sample files, because the
// home folder starts empty and Touch creates files but no folders. Each window is then built over
// the same session and passed to Save, which shows, settles and grabs it. A picture that cannot be
// written does not end the run but makes the exit code 1.
void Touch(const fs::path& path, const std::string& bytes = "dwg") {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Save(QWidget* widget, const QString& folder, const char* name, QSize size = {}) {
  widget->show();
  // Showing a window can post further events for layout and painting, so one pass may leave the
  // picture half laid out. The same holds after a resize.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // A default QSize is invalid, so a caller that gives no size gets the dialog at the size it
  // chose itself.
  if (size.isValid()) {
    widget->resize(size);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  const QString path = folder + "/" + name + ".png";
  if (widget->grab().save(path)) return true;
  std::fprintf(stderr, "talven-screenshots: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: talven-screenshots OUT_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);

  // One fixed sample folder, so that pictures made again differ only where the dialogs do.
  const fs::path home = fs::temp_directory_path() / "TALVEN-sample";
  // Clears what an interrupted run may have left, since the folder has the same name each time.
  fs::remove_all(home);
  fs::create_directories(home);
  SilentPrompter prompter;
  Session session{prompter, {}};
  EnsureConfiguration(session, home.string());
  {
    CSave14 record(session);
    // Reading first keeps the configured values of the other fields when the record is written
    // back.
    record.ReadFile();
    record.longFilenames = 1;
    record.twoLineCommands = " _ZOOM _E";
    record.WriteFile();
  }
  // Stand-ins that start as drawings of their releases do, for the list's column.
  for (const auto& [name, release] :
       {std::pair{"PLAN_1.DWG", "AC1032"}, std::pair{"SITE_PLAN.DWG", "AC1015"},
        std::pair{"SECTION_A.DWG", "AC1012"}, std::pair{"DETAIL_7.DWG", "AC1027"}})
    Touch(home / "REL14DWG" / name, std::string(release) + " drawing");
  Touch(home / "SCRIPTS/MYSCRIPT.SCR",
        "_OPEN /srv/cad/in/PLAN_1.DWG _SAVEAS _R13 /srv/cad/r13/PLAN_1.DWG _QUIT _Y\r\n"
        "_OPEN /srv/cad/in/SITE_PLAN.DWG _SAVEAS _R13 /srv/cad/r13/SITE_PLAN.DWG _QUIT _Y\r\n"
        "_RESUME ");

  // The results are gathered with &=, which unlike && still makes the call after a failure, so one
  // bad picture does not prevent the rest.
  bool saved = true;
  {
    CMainFrame frame(session);
    // The window takes the whole screen when it starts; a smaller one shows as much.
    saved &= Save(&frame, out, "main-window", QSize(640, 200));
    frame.close();
  }
  // Read after the changes above were written, so the dialogs below show the sample settings.
  CSave14 record(session);
  record.ReadFile();
  for (const auto& [key, name] :
       {std::pair{"r13", "release13-options"}, std::pair{"a2000", "a2000-options"},
        std::pair{"copypaste", "copypaste-options"}, std::pair{"purge", "purge-options"},
        std::pair{"twoline", "twoline-options"}}) {
    const auto dialog = MakeOptionsDlg(session, key, LoadOptions(ScriptFunctionFor(key), record));
    saved &= Save(dialog.get(), out, name);
  }
  {
    const auto select =
        MakeSelectDlg(session, "r13", SelectionTexts(ScriptFunctionFor("r13"), record));
    saved &= Save(select.get(), out, "release13-selection");
  }
  {
    CScriptPathDlg path(session, record.scriptFolder);
    saved &= Save(&path, out, "script-folder");
    CScriptSelectDlg select(session);
    saved &= Save(&select, out, "script-choice");
    std::string file;
    // Fills in the path the editor opens, so no click in the script list is needed.
    StoreChosenScript(session, record.scriptFolder, "MYSCRIPT.SCR", &file);
    CSpView editor(session, nullptr, file);
    saved &= Save(&editor, out, "line-editor", QSize(720, 360));
  }
  {
    CPropertiesDlg properties(session, record);
    saved &= Save(&properties, out, "properties");
  }
  // The windows above have gone out of scope by now, so none of them is still open over the
  // folder.
  fs::remove_all(home);
  // 0 means every picture was written and 1 that at least one was not; 2 is kept for a wrong call.
  return saved ? 0 : 1;
}
