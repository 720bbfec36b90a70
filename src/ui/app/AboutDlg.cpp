// SPDX-License-Identifier: MIT
#include "ui/app/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "core/session/Version.h"
#include "ui/base/Translate.h"

namespace talven {

CAboutDlg::CAboutDlg(QWidget* parent) : CTalvenDialog(parent) {
  setWindowTitle(Ui::tr("About TALVEN"));
  auto* icon = new QLabel;
  icon->setObjectName("programIcon");
  icon->setPixmap(QIcon(":/icons/talven-64.png").pixmap(64, 64));
  auto* name =
      new QLabel(Ui::tr("<b>TALVEN - ACAD Script Utility</b><br>Version %1").arg(kVersion));
  name->setObjectName("programName");
  auto* notice = new QLabel(
      Ui::tr("Writes AutoCAD script files for batch work on drawings.\n"
             "Scripts are run from within AutoCAD."));
  auto* licence = new QLabel(
      Ui::tr("Copyright (c) 2026 The TALVEN developers.\n"
             "Released under the MIT licence."));
  licence->setObjectName("licence");
  // Qt's licence asks that its use be told; the texts lie with the program.
  QString usesQt = Ui::tr("Built with Qt %1, under the GNU LGPL version 3.").arg(qVersion());
#ifdef _WIN32
  usesQt += Ui::tr(
      "\nIts licence texts, and those of the libraries in it, are in the licenses folder.");
#endif
  auto* toolkit = new QLabel(usesQt);
  toolkit->setObjectName("toolkit");
  QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Ok);

  auto* text = new QVBoxLayout;
  text->addWidget(name);
  text->addWidget(notice);
  text->addWidget(licence);
  text->addWidget(toolkit);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace talven
