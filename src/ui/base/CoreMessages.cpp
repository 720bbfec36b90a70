// SPDX-License-Identifier: MIT
// The core's messages and texts as the dialogs show them, in the translation context
// "TalvenCore": each as the core words it, a name, path or number put in standing as %1,
// %2, ... (the core itself knows no Qt). A text the table does not match is shown as the
// core wrote it.
#include <QRegularExpression>
#include <vector>

#include "ui/base/ByteText.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

constexpr const char* kCoreTexts[] = {
    // The program's title, which captions the main window and the messages.
    QT_TRANSLATE_NOOP("TalvenCore", "TALVEN - ACAD Script Utility"),
    // The same-folder warnings.
    QT_TRANSLATE_NOOP("TalvenCore", "WARNING:"),
    QT_TRANSLATE_NOOP("TalvenCore", "The before and after directories are the same.  The"),
    QT_TRANSLATE_NOOP("TalvenCore", "The before and after directories are the same. The"),
    QT_TRANSLATE_NOOP("TalvenCore", "original Dwg's will be replaced with the new Dwgs."),
    QT_TRANSLATE_NOOP("TalvenCore", "orginal Dwg's will be replaced with the new Dwg's."),
    QT_TRANSLATE_NOOP("TalvenCore", "The before and after conversion directories are the same."),
    QT_TRANSLATE_NOOP("TalvenCore", "The original Dwg's will be replaced with the new Dwgs."),
    // An output folder that is missing when OK is pressed.
    QT_TRANSLATE_NOOP("TalvenCore", "Path to Converted R14 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to Converted R13 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to Converted R12 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Output path to A2000 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to converted newer-release drawings does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to converted Rel 14 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to converted R13 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to converted Rel12 files does not exist."),
    QT_TRANSLATE_NOOP("TalvenCore", "Path to converted dxf files does not exist."),
    // The selection list and the writers.
    QT_TRANSLATE_NOOP("TalvenCore", "not a drawing"),
    QT_TRANSLATE_NOOP("TalvenCore", "cannot be read"),
    QT_TRANSLATE_NOOP("TalvenCore", "No Files Selected!"),
    QT_TRANSLATE_NOOP("TalvenCore", "No DWG file(s) found in %1"),
    QT_TRANSLATE_NOOP("TalvenCore", "No Script file(s) found in %1"),
    QT_TRANSLATE_NOOP("TalvenCore", "Created [ %1 ] file"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "Created [ %1 ] file\n%2 output folder(s) made for the drawings of "
                      "subfolders."),
    QT_TRANSLATE_NOOP("TalvenCore", "Verification Information Message"),
    QT_TRANSLATE_NOOP("TalvenCore", "The script name is empty: give the script a name."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The input folder %1 cannot be read: check that it exists and that you "
                      "may list it."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script folder %1 cannot be read: check that it exists and that you "
                      "may list it."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "%1 drawing(s) not listed: their names hold a line break, another control "
                      "character or a double quote."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "%1 name(s) not listed: they are no drawing files (a link to nothing, a "
                      "FIFO or a device)."),
    QT_TRANSLATE_NOOP("TalvenCore", "%1 subfolder(s) not listed: they cannot be read."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "%1 subfolder(s) not listed: their names cannot stand in a script line."),
    QT_TRANSLATE_NOOP("TalvenCore", "%1 link(s) to folders not followed."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "%1 output folder(s) in the tree not listed: what is saved there is "
                      "output, not input."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "%1 subfolder(s) cannot be read: write the script without their "
                      "drawings?%2"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "%1 of %2 drawing(s) would stop AutoCAD at their output:%3\n\nWrite the "
                      "script anyway?"),
    // Saves that failed, and scripts changed meanwhile.
    QT_TRANSLATE_NOOP("TalvenCore", "Cannot Open SCR file"),
    QT_TRANSLATE_NOOP("TalvenCore", "TALVEN Error"),
    QT_TRANSLATE_NOOP("TalvenCore", "TALVEN.CFG not opened."),
    QT_TRANSLATE_NOOP("TalvenCore", "TALVEN.CFG could not be created (%1)."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "TALVEN.CFG could not be written (%1). The previous settings are kept."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "TALVEN.CFG could not be written (%1), and may be incomplete. Check the "
                      "settings in Properties."),
    QT_TRANSLATE_NOOP("TalvenCore", "The settings were not saved. %1"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 could not be written (%2). The previous file is kept."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 could not be written (%2), and may be incomplete."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 could not be written (%2). No script was created; an "
                      "earlier file of that name is kept."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 could not be written (%2). No script was created; an "
                      "earlier file of that name may be incomplete."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 was made by another run while this one wrote it, and "
                      "is kept. No script was created."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "Cannot create script file. Please correct error in path and or filename "
                      "(%1)"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 was changed by another program while it was read, and "
                      "is kept as it is now. Nothing was removed."),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 was deleted after it was read. Save it again without "
                      "the lines marked?"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "The script file %1 was changed by another run after it was read, and is "
                      "kept as it is now. Read it again, keeping the marks of the lines that are "
                      "unchanged?"),
    // What the check finds in a line.
    QT_TRANSLATE_NOOP("TalvenCore",
                      "the line holds a control character, which ends it early for AutoCAD"),
    QT_TRANSLATE_NOOP("TalvenCore", "the line has a double quote without its pair"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "the line is empty, and AutoCAD takes it for Enter, which runs the last "
                      "command again"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "a word starts with a parenthesis, and AutoCAD runs it as AutoLISP"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "the purge's entity name holds a blank, and AutoCAD takes what follows it "
                      "for further commands"),
    QT_TRANSLATE_NOOP("TalvenCore", "the last line has no line end, so AutoCAD does not run it"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "a name with a blank is not in double quotes, and AutoCAD reads it as two"),
    QT_TRANSLATE_NOOP("TalvenCore", "the path is longer than AutoCAD on Windows opens"),
    QT_TRANSLATE_NOOP("TalvenCore", "the path is longer than AutoCAD on Windows saves"),
    QT_TRANSLATE_NOOP("TalvenCore", "the file to open is not a drawing"),
    QT_TRANSLATE_NOOP("TalvenCore", "the drawing to open is missing"),
    QT_TRANSLATE_NOOP("TalvenCore", "the drawing to open cannot be read"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "an earlier pass of this line saves this file, and the line does not "
                      "answer AutoCAD's replace question"),
    QT_TRANSLATE_NOOP("TalvenCore", "the output folder does not exist"),
    QT_TRANSLATE_NOOP("TalvenCore", "line %1 saves to this file too"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "the output exists already, and the line does not answer AutoCAD's "
                      "replace question"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "the line answers _Y to a replace question that will not come, and "
                      "AutoCAD takes it for a command"),
    // Why a line of a run is done or not.
    QT_TRANSLATE_NOOP("TalvenCore", "a file it saves is missing"),
    QT_TRANSLATE_NOOP("TalvenCore", "a file it saves is older than its drawing"),
    QT_TRANSLATE_NOOP("TalvenCore", "a file it saves is of another format"),
    QT_TRANSLATE_NOOP("TalvenCore",
                      "the drawing it saves over was not changed after the script was written"),
    QT_TRANSLATE_NOOP("TalvenCore", "the drawing it opens is gone"),
    QT_TRANSLATE_NOOP("TalvenCore", "the drawing it opens is not a regular file"),
};

struct Pattern {
  const char* source;
  QString text;              // the source as translate() gives it back untranslated
  QRegularExpression match;  // the whole text, each %N a group
  std::vector<int> order;    // which %N each group is
};

const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = [] {
    std::vector<Pattern> made;
    const QRegularExpression mark("%([1-9])");
    for (const char* source : kCoreTexts) {
      const QString text = QString::fromUtf8(source);
      if (!text.contains(mark)) continue;
      QString expression = "\\A";
      std::vector<int> order;
      qsizetype at = 0;
      for (auto found = mark.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch next = found.next();
        expression += QRegularExpression::escape(text.mid(at, next.capturedStart() - at));
        expression += "(.*?)";
        order.push_back(next.captured(1).toInt());
        at = next.capturedEnd();
      }
      expression += QRegularExpression::escape(text.mid(at)) + "\\z";
      made.push_back(
          {source, text,
           QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
           std::move(order)});
    }
    return made;
  }();
  return patterns;
}

}  // namespace

QString CoreText(std::string_view text) {
  const std::string bytes(text);
  const QString whole = QCoreApplication::translate("TalvenCore", bytes.c_str());
  if (whole != QString::fromUtf8(bytes)) return whole;
  const QString shown = ShowBytes(bytes);
  for (const Pattern& pattern : Patterns()) {
    // Looked up before it is matched: a pattern without a translation (all of them, in
    // English) costs no match.
    const QString translated = QCoreApplication::translate("TalvenCore", pattern.source);
    if (translated == pattern.text) continue;
    const QRegularExpressionMatch found = pattern.match.match(shown);
    if (!found.hasMatch()) continue;
    // Each name or number in the translation's place for it.
    std::vector<std::string> values;
    for (std::size_t group = 0; group < pattern.order.size(); ++group) {
      const auto place = static_cast<std::size_t>(pattern.order[group] - 1);
      if (values.size() <= place) values.resize(place + 1);
      values[place] = found.captured(static_cast<int>(group) + 1).toStdString();
    }
    const std::vector<std::string_view> views(values.begin(), values.end());
    return QString::fromStdString(WithArgs(translated, views));
  }
  return shown;
}

}  // namespace talven
