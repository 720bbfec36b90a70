// SPDX-License-Identifier: MIT
#include "ui/config/PropertiesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <span>

#include "core/config/Properties.h"
#include "core/config/Save14.h"
#include "core/config/UserSettings.h"
#include "core/scripts/ScriptWriter.h"
#include "ui/base/ByteText.h"
#include "ui/base/ChoiceButtons.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"
#include "ui/folders/BrowseForFolder.h"

namespace talven {
namespace {

using R = ConfigRecord;

// The texts of the folders that StoreProperties stores, in the same order, top to bottom.
struct FolderRow {
  const char* label;
  const char* browse;
  const char* tip;
  const char* name;
};
const FolderRow kFolders[] = {
    {QT_TRANSLATE_NOOP("Talven", "Location of scripts"), QT_TRANSLATE_NOOP("Talven", "&Browse..."),
     QT_TRANSLATE_NOOP("Talven", "Find scripts folder."), "scripts"},
    {QT_TRANSLATE_NOOP("Talven", "Location of drawings being converted"),
     QT_TRANSLATE_NOOP("Talven", "B&rowse..."),
     QT_TRANSLATE_NOOP("Talven", "Find drawing drawings to be converted folder."), "input"},
    {QT_TRANSLATE_NOOP("Talven", "Location of converted R12 drawings"),
     QT_TRANSLATE_NOOP("Talven", "Br&owse..."),
     QT_TRANSLATE_NOOP("Talven", "Find converted realease 12 drawings folder."), "release12"},
    {QT_TRANSLATE_NOOP("Talven", "Location of converted R13 drawings"),
     QT_TRANSLATE_NOOP("Talven", "Bro&wse..."),
     QT_TRANSLATE_NOOP("Talven", "Find converted release 13 drawings folder "), "release13"},
    {QT_TRANSLATE_NOOP("Talven", "Location of converted R14 drawings"),
     QT_TRANSLATE_NOOP("Talven", "Brow&se..."),
     QT_TRANSLATE_NOOP("Talven", "Find converted release 14 drawing folder."), "release14"},
    {QT_TRANSLATE_NOOP("Talven", "Location of output purge drawings"),
     QT_TRANSLATE_NOOP("Talven", "Browse.&.."),
     QT_TRANSLATE_NOOP("Talven", "Find converted drawing folder."), "purgeOutput"},
    {QT_TRANSLATE_NOOP("Talven", "Location of converted DXF files"),
     QT_TRANSLATE_NOOP("Talven", "Brows&e..."),
     QT_TRANSLATE_NOOP("Talven", "Find converted Dxf folder."), "dxf"},
    // Every letter of "Browse..." has been taken above.
    {QT_TRANSLATE_NOOP("Talven", "Location of converted A2K drawings"),
     QT_TRANSLATE_NOOP("Talven", "Browse..."),
     QT_TRANSLATE_NOOP("Talven", "Find folder for converted A2000 drawings"), "a2000"},
    {QT_TRANSLATE_NOOP("Talven", "Location of drawings saved in a newer release"),
     QT_TRANSLATE_NOOP("Talven", "Browse..."),
     QT_TRANSLATE_NOOP("Talven", "Find folder for the drawings in the newer format"), "newRelease"},
};

QGroupBox* Box(const char* title, const char* name) {
  auto* box = new QGroupBox(UiText(title));
  box->setObjectName(name);
  return box;
}

QLineEdit* Edit(const char* name, TextField field) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(static_cast<int>(FindField(field)->Capacity()));
  return edit;
}

}  // namespace

CPropertiesDlg::CPropertiesDlg(const Session& session, const ConfigRecord& record, QWidget* parent)
    : CTalvenDialog(parent),
      m_session(session),
      m_opened(record),
      m_members(record),
      m_exchange(session, m_members) {
  setWindowTitle(Ui::tr("Talven - properties"));
  setObjectName("propertiesDlg");

  auto* left = new QVBoxLayout;
  AddFolders(left);
  AddTexts(left);
  left->addWidget(MakeRunBox());
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  AddChoices(right);
  right->addWidget(MakePurge());
  right->addWidget(MakeRepeat());
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
  // Made in the dialog, so that the dialog knows OK as its default button and gives it
  // back the default whenever the focus leaves another button.
  QDialogButtonBox* buttons = MakeButtons();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buttons);
  SetBody(columns, bottom);
  findChild<QLineEdit*>("scriptName")->setFocus();
}

QGroupBox* CPropertiesDlg::Choice(const char* title, const char* name, NumberField field,
                                  std::initializer_list<const char*> texts, ChoiceLook look,
                                  int columns, std::initializer_list<std::int32_t> values) {
  QGroupBox* box = Box(title, name);
  m_exchange.BindRadios(field,
                        AddChoiceButtons(new QGridLayout(box), name, texts, values, columns, look));
  return box;
}

void CPropertiesDlg::AddFolders(QVBoxLayout* into) {
  const std::span<const FolderPair> folders = PropertiesFolders();
  // The texts and the folders stored are written together; a gap is a slip in them.
  if (folders.size() != std::size(kFolders))
    qFatal("the properties dialog has no texts for a folder");
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const FolderRow& row = kFolders[i];
    auto* label = new QLabel(UiText(row.label));
    auto* edit = new QLineEdit;
    edit->setObjectName(QString(row.name) + "Path");
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    SetWidthInCharacters(edit, kShownPathCharacters);
    label->setBuddy(edit);
    auto* browse = new QPushButton(UiText(row.browse));
    browse->setObjectName(QString(row.name) + "Browse");
    browse->setToolTip(UiText(row.tip));
    const FolderPair folder = folders[i];
    connect(browse, &QPushButton::clicked, this, [this, folder, edit] { OnBrowse(folder, edit); });
    m_exchange.BindText(folder.path, edit);
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    line->addWidget(browse);
    into->addWidget(label);
    into->addLayout(line);
  }
}

void CPropertiesDlg::AddTexts(QVBoxLayout* into) {
  for (const auto& [label, name, field] :
       {std::tuple{QT_TRANSLATE_NOOP("Talven", "Script Name"), "scriptName", &R::scriptName},
        std::tuple{QT_TRANSLATE_NOOP("Talven", "Enter Commands for Special 2-line Script"),
                   "twoLineCommands", &R::twoLineCommands}}) {
    QLineEdit* edit = Edit(name, field);
    auto* caption = new QLabel(UiText(label));
    caption->setBuddy(edit);
    into->addWidget(caption);
    into->addWidget(edit);
    m_exchange.BindText(field, edit);
  }
}

QGroupBox* CPropertiesDlg::MakeRunBox() {
  // What TALVEN.CFG has no room for: the console host that runs a script drawing by
  // drawing, kept in the user's own settings file and chosen in the Run dialog.
  QGroupBox* run = Box(QT_TRANSLATE_NOOP("Talven", "Run"), "runSettings");
  auto* rows = new QVBoxLayout(run);
  auto* host = new QLineEdit;
  host->setObjectName("consoleHostPath");
  SetReadOnly(host, true);
  SetWidthInCharacters(host, kShownPathCharacters);
  if (const auto kept = ReadUserSetting("console")) SetBytes(host, *kept);
  host->setPlaceholderText(Ui::tr("none yet: choose it in the Run dialog of the line editor"));
  auto* label = new QLabel(Ui::tr("Console host"));
  label->setBuddy(host);
  rows->addWidget(label);
  rows->addWidget(host);
  return run;
}

void CPropertiesDlg::AddChoices(QVBoxLayout* into) {
  constexpr ChoiceLook kPush = ChoiceLook::PushLike;
  into->addWidget(
      Choice(QT_TRANSLATE_NOOP("Talven", "Accept All or Select Files?"), "drawingSelection",
             &R::drawingSelection,
             {QT_TRANSLATE_NOOP("Talven", "All"), QT_TRANSLATE_NOOP("Talven", "Select")}, kPush));
  into->addWidget(
      Choice(QT_TRANSLATE_NOOP("Talven", "  Long Filenames? "), "longFilenames", &R::longFilenames,
             {QT_TRANSLATE_NOOP("Talven", "No"), QT_TRANSLATE_NOOP("Talven", "Yes")}, kPush));
  auto* subfolders = new QCheckBox(Ui::tr("Include s&ubfolders"));
  subfolders->setObjectName("includeSubfolders");
  m_exchange.BindCheck(&R::includeSubfolders, subfolders);
  into->addWidget(subfolders);
  into->addWidget(
      Choice(QT_TRANSLATE_NOOP("Talven", "Over Write File"), "foldersDiffer", &R::foldersDiffer,
             {QT_TRANSLATE_NOOP("Talven", "Yes"), QT_TRANSLATE_NOOP("Talven", "No")}, kPush));
  into->addWidget(
      Choice(QT_TRANSLATE_NOOP("Talven", "Select Copy/Paste Output File Type"),
             "copyPasteOutputType", &R::copyPasteOutputType,
             {QT_TRANSLATE_NOOP("Talven", "Rel 14"), QT_TRANSLATE_NOOP("Talven", "Rel 13"),
              QT_TRANSLATE_NOOP("Talven", "Rel 12"), QT_TRANSLATE_NOOP("Talven", "DXF")},
             kPush));
  into->addWidget(Choice(QT_TRANSLATE_NOOP("Talven", "A2000 Saveas selection"), "outputRelease",
                         &R::outputRelease,
                         {QT_TRANSLATE_NOOP("Talven", "A2K"), QT_TRANSLATE_NOOP("Talven", "Rel 14"),
                          QT_TRANSLATE_NOOP("Talven", "Rel 13")},
                         kPush));
  into->addWidget(Choice(QT_TRANSLATE_NOOP("Talven", "Save in the format of"), "newReleaseFormat",
                         &R::newReleaseFormat, {"2000", "2004", "2007", "2010", "2013", "2018"},
                         kPush, 3, {2000, 2004, 2007, 2010, 2013, 2018}));
  into->addWidget(
      Choice(QT_TRANSLATE_NOOP("Talven", "Zoom"), "zoomMode", &R::zoomMode,
             {QT_TRANSLATE_NOOP("Talven", "All"), QT_TRANSLATE_NOOP("Talven", "Extents"),
              QT_TRANSLATE_NOOP("Talven", "None")},
             kPush));
}

QGroupBox* CPropertiesDlg::MakePurge() {
  QGroupBox* purge = Box(QT_TRANSLATE_NOOP("Talven", "Select Type of Purge"), "purgeMode");
  auto* purgeLayout = new QVBoxLayout(purge);
  auto* modes = new QWidget;
  auto* modeRow = new QGridLayout(modes);
  modeRow->setContentsMargins(0, 0, 0, 0);
  constexpr const char* kModes[] = {QT_TRANSLATE_NOOP("Talven", "Automatic"),
                                    QT_TRANSLATE_NOOP("Talven", "Manual")};
  m_exchange.BindRadios(&R::purgeMode,
                        AddChoiceButtons(modeRow, "purgeMode", kModes, {}, 0, ChoiceLook::Radios));
  modeRow->setColumnStretch(modeRow->columnCount(), 1);
  purgeLayout->addWidget(modes);
  purgeLayout->addWidget(
      Choice(QT_TRANSLATE_NOOP("Talven", "Automatric Purge"), "purgeType", &R::purgeType,
             {QT_TRANSLATE_NOOP("Talven", "All"), QT_TRANSLATE_NOOP("Talven", "Blocks"),
              QT_TRANSLATE_NOOP("Talven", "Dimstyles"), QT_TRANSLATE_NOOP("Talven", "Layers"),
              QT_TRANSLATE_NOOP("Talven", "ltypes"), QT_TRANSLATE_NOOP("Talven", "Shapes"),
              QT_TRANSLATE_NOOP("Talven", "Styles"), QT_TRANSLATE_NOOP("Talven", "Mlinestyles")},
             ChoiceLook::Radios, 4));
  auto* include = new QCheckBox(Ui::tr("Include Name of Entity =>"));
  include->setObjectName("includeEntityName");
  m_exchange.BindCheck(&R::includeEntityName, include);
  QLineEdit* entity = Edit("entityName", &R::entityName);
  m_exchange.BindText(&R::entityName, entity);
  auto* entityRow = new QHBoxLayout;
  entityRow->addWidget(include);
  entityRow->addWidget(entity, 1);
  purgeLayout->addLayout(entityRow);
  return purge;
}

QGroupBox* CPropertiesDlg::MakeRepeat() {
  QGroupBox* repeatBox = Box(QT_TRANSLATE_NOOP("Talven", "Repeat purge"), "purgeRepeat");
  auto* repeat = new QLineEdit;
  repeat->setObjectName("purgeRepeatEdit");
  m_exchange.BindNumber(&R::purgeRepeat, repeat);
  auto* repeatRow = new QHBoxLayout(repeatBox);
  repeatRow->addWidget(repeat);
  repeatRow->addWidget(new QLabel(QString::fromStdString(RangeNote(&R::purgeRepeat))));
  repeatRow->addStretch(1);
  return repeatBox;
}

void CPropertiesDlg::OnFirstShow() { m_exchange.UpdateData(false); }

void CPropertiesDlg::OnBrowse(const FolderPair& folder, QLineEdit* edit) {
  // Only the folder browsed changes: what was typed elsewhere stays.
  if (BrowseForFolder(m_session, this,
                      {folder.path, &(m_members.*folder.path), &(m_members.*folder.display)},
                      BrowseRecord::Image))
    SetBytes(edit, m_members.*folder.path);
}

void CPropertiesDlg::accept() {
  if (!m_exchange.UpdateData(true)) return;
  // Refused here, with the edits kept, rather than by the store after the dialog closed.
  if (const auto problem = CheckScriptName(m_members.scriptFolder, m_members.scriptName)) {
    m_session.Warn(*problem, kApplicationTitle);
    findChild<QLineEdit*>("scriptName")->setFocus();
    return;
  }
  QDialog::accept();
}

bool RunProperties(const Session& session, QWidget* parent) {
  CSave14 record(session);
  if (!record.ReadFile()) return false;
  CPropertiesDlg dialog(session, record, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return StoreProperties(session, dialog.Opened(), dialog.Members()) == 1;
}

}  // namespace talven
