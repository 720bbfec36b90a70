// SPDX-License-Identifier: MIT
#include "ui/base/ChoiceButtons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

#include "ui/base/Translate.h"

namespace talven {

QButtonGroup* AddChoiceButtons(QGridLayout* grid, const char* name,
                               std::span<const char* const> texts,
                               std::span<const std::int32_t> values, int columns,
                               ChoiceLook look) {
  auto* group = new QButtonGroup(grid->parentWidget());
  group->setExclusive(true);
  const int perRow = columns > 0 ? columns : static_cast<int>(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    QAbstractButton* button = nullptr;
    if (look == ChoiceLook::PushLike) {
      auto* push = new QPushButton(UiText(texts[i]));
      push->setCheckable(true);
      // Enter stays with the dialog's OK.
      push->setAutoDefault(false);
      button = push;
    } else {
      button = new QRadioButton(UiText(texts[i]));
    }
    button->setObjectName(QString(name) + QString::number(i));
    const int place = static_cast<int>(i);
    group->addButton(button, values.empty() ? place : values[i]);
    grid->addWidget(button, place / perRow, place % perRow);
  }
  return group;
}

}  // namespace talven
