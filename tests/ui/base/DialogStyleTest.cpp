// SPDX-License-Identifier: MIT
// The dialogs' fixed colours stay as they are where they read, and become readable where
// they do not (a dark style, the yellow caution on a light one), keeping their hue.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "ui/base/DialogStyle.h"

namespace talven {
namespace {

TEST(DialogStyleTest, ColoursAreKeptWhereTheyReadAndMadeReadableElsewhere) {
  const QColor light(239, 239, 239);  // Fusion's and Windows' window colour
  const QColor dark(53, 53, 53);      // a dark style's
  const struct {
    const char* name;
    QColor wanted;
    QColor background;
    bool kept;
  } rows[] = {
      {"blue caption on light", kCaptionColour, light, true},
      {"blue caption on dark", kCaptionColour, dark, false},
      {"green description on dark", kDescriptionColour, dark, false},
      {"yellow caution on light", kCautionColour, light, false},
      {"yellow caution on dark", kCautionColour, dark, true},
      {"red warning on dark", kWarningColour, dark, false},
      {"grey on grey", QColor(128, 128, 128), QColor(120, 120, 120), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QColor shown = Readable(row.wanted, row.background);
    EXPECT_GE(Contrast(shown, row.background), 4.5);
    EXPECT_EQ(shown == row.wanted, row.kept) << shown.name().toStdString();
    if (!row.kept && row.wanted.hslSaturation() > 0) {
      EXPECT_NEAR(shown.toHsl().hslHue(), row.wanted.toHsl().hslHue(), 2) << "the hue was lost";
    }
  }
  EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 1e-9);
}

TEST(DialogStyleTest, TheLineEditorsFontHasAFixedPitch) {
  // Qt's offscreen plugin on Windows reads fonts from Qt's own folder, which has none.
  if (QFontDatabase::families().isEmpty()) GTEST_SKIP() << "this platform plugin has no fonts";
  EXPECT_TRUE(QFontInfo(FixedPitchFont()).fixedPitch())
      << QFontInfo(FixedPitchFont()).family().toStdString();
}

}  // namespace
}  // namespace talven
