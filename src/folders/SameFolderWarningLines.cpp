/*
 * Shows or hides a warning of three stacked labels according to the result of a folder comparison,
 * and colours the captions of group boxes through a style sheet. The caller passes the comparison
 * result to Update, which lets SameFolderWarning decide on visibility and texts and then applies
 * them to the labels.
 */
#include "folders/SameFolderWarningLines.h"

#include <QLabel>
#include <QVBoxLayout>

#include "folders/BlinkLabel.h"

namespace talven {

CSameFolderWarningLines::CSameFolderWarningLines(QWidget* parent)
    : QWidget(parent),
      m_label(new CBlinkLabel(QString::fromUtf8(kSameFolderWarningLabel.data(),
                                                static_cast<qsizetype>(kSameFolderWarningLabel.size())))),
      m_line2(new QLabel),
      m_line3(new QLabel) {
  setObjectName("sameFolderWarning");
  m_label->setObjectName("warningLabel");
  m_label->SetOnColour(QColor(kWarningColour.red, kWarningColour.green, kWarningColour.blue));
  m_line2->setObjectName("warningLine2");
  m_line3->setObjectName("warningLine3");
  // The labels are made without a parent; adding them to this layout makes the widget own them.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_label);
  layout->addWidget(m_line2);
  layout->addWidget(m_line3);
  // Stays hidden until an Update finds the warning visible.
  hide();
}

void CSameFolderWarningLines::Update(int compareResult, SameFolderTexts texts) {
  const SameFolderWarningState state = SameFolderWarning(compareResult, texts);
  if (state.visible) {
    // The length is passed along, so the text need not end in a null character. While the warning
    // is hidden, both lines keep their earlier text.
    m_line2->setText(QString::fromUtf8(state.texts.line2.data(),
                                       static_cast<qsizetype>(state.texts.line2.size())));
    m_line3->setText(QString::fromUtf8(state.texts.line3.data(),
                                       static_cast<qsizetype>(state.texts.line3.size())));
  }
  // The label blinks on while hidden, so it keeps its rhythm.
  setVisible(state.visible);
}

void SetCaptionColour(QWidget* groupBox, Rgb colour) {
  groupBox->setStyleSheet(QString("QGroupBox::title { color: rgb(%1, %2, %3); }")
                              .arg(colour.red)
                              .arg(colour.green)
                              .arg(colour.blue));
}

}  // namespace talven
