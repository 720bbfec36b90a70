// SPDX-License-Identifier: MIT
#include "ui/folders/SameFolderWarningLines.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"
#include "ui/folders/BlinkLabel.h"

namespace talven {

// Keeps a block of three warning lines in the layout and shows or hides it as a whole. The
// constructor builds it hidden, with the label's text fixed. Update lets SameFolderWarning decide
// from the compare result whether the block shows and with which two texts, while Hide needs no
// comparison.
CSameFolderWarningLines::CSameFolderWarningLines(QWidget* parent)
    : QWidget(parent),
      m_label(new CBlinkLabel(CoreText(kSameFolderWarningLabel))),
      m_line2(new QLabel),
      m_line3(new QLabel) {
  setObjectName("sameFolderWarning");
  m_label->setObjectName("warningLabel");
  m_label->SetOnColour(kWarningColour);
  m_line2->setObjectName("warningLine2");
  m_line3->setObjectName("warningLine3");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_label);
  layout->addWidget(m_line2);
  layout->addWidget(m_line3);
  // Empty lines still take their height, so the place kept is the place shown.
  for (QLabel* line : {static_cast<QLabel*>(m_label), m_line2, m_line3})
    line->setMinimumHeight(line->fontMetrics().lineSpacing());
  // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
  QSizePolicy keepPlace = sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  setSizePolicy(keepPlace);
  hide();
}

void CSameFolderWarningLines::Update(int compareResult, SameFolderTexts texts) {
  const SameFolderWarningState state = SameFolderWarning(compareResult, texts);
  // Texts from an earlier warning stay in the hidden lines; the next visible state replaces them
  // before the block shows.
  if (state.visible) {
    m_line2->setText(CoreText(state.texts.line2));
    m_line3->setText(CoreText(state.texts.line3));
  }
  // The label blinks on while hidden, so it keeps its rhythm.
  setVisible(state.visible);
}

void CSameFolderWarningLines::Hide() { hide(); }

}  // namespace talven
