// SPDX-License-Identifier: MIT
#include "ui/folders/BlinkLabel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "core/folders/PathCompare.h"
#include "ui/base/DialogStyle.h"
#include "ui/folders/SameFolderWarningLines.h"

namespace talven {
namespace {

// Checks a label that blinks by turning its text transparent, and the warning lines that hold such
// a label. The tests call Blink() themselves instead of waiting for the timer, so each phase is
// exact. The text stays the same throughout, so the palette colour read here is what tells the
// phases apart.
QColor TextColour(const QWidget& label) { return label.palette().color(QPalette::WindowText); }

TEST(BlinkLabel, AlternatesItsColourAndNoTextEveryHalfSecondStartingVisible) {
  CBlinkLabel label("WARNING:");
  const QColor red(160, 0, 0);  // one that reads as it stands
  label.SetOnColour(red);
  EXPECT_TRUE(label.IsOn());
  EXPECT_EQ(TextColour(label), red);
  EXPECT_TRUE(label.Timer()->isActive());
  EXPECT_EQ(label.Timer()->interval(), 500);

  // The label starts visible, so the first Blink turns it off.
  const std::vector<bool> phases = {false, true, false, true};
  for (const bool on : phases) {
    label.Blink();
    EXPECT_EQ(label.IsOn(), on);
    EXPECT_EQ(TextColour(label), on ? red : QColor(Qt::transparent));
  }
  EXPECT_EQ(label.text(), "WARNING:");  // only its colour changes
}

TEST(BlinkLabel, KeepsItsRhythmWhileHidden) {
  QWidget dialog;
  CBlinkLabel* label = new CBlinkLabel("WARNING:", &dialog);
  dialog.show();
  label->hide();
  EXPECT_TRUE(label->Timer()->isActive());
  // One blink while hidden turns the phase off, and show() must not reset it.
  label->Blink();
  label->show();
  EXPECT_FALSE(label->IsOn());
  label->Blink();
  EXPECT_TRUE(label->IsOn());
}

TEST(SameFolderWarningLines, ShowsTheDialogsTextsForTheSameFolderAndHidesOtherwise) {
  QWidget dialog;
  auto* warning = new CSameFolderWarningLines(&dialog);
  dialog.show();
  EXPECT_FALSE(warning->isVisible());
  // The red is expected as Readable adjusts it to the window's background, not as plain 255, 0, 0.
  EXPECT_EQ(TextColour(*warning->Label()),
            Readable(QColor(255, 0, 0), warning->palette().color(QPalette::Window)));

  warning->Update(CPathCompare::Compare("/dwg", "/dwg"), kPurgeOutputWarning);
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(warning->Label()->text(), "WARNING:");
  EXPECT_EQ(warning->findChild<QLabel*>("warningLine2")->text(),
            "The before and after directories are the same.  The");
  EXPECT_EQ(warning->findChild<QLabel*>("warningLine3")->text(),
            "orginal Dwg's will be replaced with the new Dwg's.");

  // The trailing slash makes the two paths count as different, so the lines hide while the timer
  // runs on.
  warning->Update(CPathCompare::Compare("/dwg", "/dwg/"), kPurgeOutputWarning);
  EXPECT_FALSE(warning->isVisible());
  EXPECT_TRUE(warning->Label()->Timer()->isActive());
}

}  // namespace
}  // namespace talven
