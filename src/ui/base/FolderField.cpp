// SPDX-License-Identifier: MIT
#include "ui/base/FolderField.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"

namespace talven {

CFolderField::CFolderField(const QString& label, const QString& browseText, const QString& tip,
                           const QString& name, QWidget* parent)
    : QWidget(parent),
      m_display(new QLineEdit),
      m_path(new QLineEdit),
      m_browse(new QPushButton(browseText)) {
  setObjectName(name);
  m_display->setObjectName(name + "Display");
  m_display->setFocusPolicy(Qt::ClickFocus);  // outside the tab order
  SetWidthInCharacters(m_display, kShownPathCharacters);
  m_path->setObjectName(name + "Path");
  m_path->setReadOnly(true);
  m_path->hide();
  m_browse->setObjectName(name + "Browse");
  m_browse->setToolTip(tip);

  auto* caption = new QLabel(label);
  caption->setBuddy(m_display);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption, 0, 0, 1, 2);
  layout->addWidget(m_display, 1, 0);
  layout->addWidget(m_browse, 1, 1);
  layout->addWidget(m_path, 2, 0);
  layout->setColumnStretch(0, 1);
}

void CFolderField::ToControls(const std::string& path, const std::string& display) {
  SetBytes(m_path, path);
  SetBytes(m_display, display);
}

void CFolderField::FromControls(std::string& path, std::string& display) const {
  path = Bytes(m_path);
  display = Bytes(m_display);
}

}  // namespace talven
