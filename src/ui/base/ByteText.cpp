// SPDX-License-Identifier: MIT
#include "ui/base/ByteText.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "platform/Platform.h"

namespace talven {
namespace {

// Carries byte strings through Qt's text controls without losing what does not decode. An edit
// holds two properties beside its text: the original bytes and the text they were shown as.
// Reading compares the present text with the shown one and gives back the original bytes if they
// match, or else encodes the text. Paths from a file dialog get the same treatment, for the folder
// and the name separately.
constexpr const char* kBytesProperty = "talvenBytes";
constexpr const char* kShownProperty = "talvenShown";

QByteArray ToByteArray(const std::string& bytes) {
  // The size is passed along, so a zero byte within the text does not cut it short.
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string FromByteArray(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

QString ShowText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShowBytes(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TypedBytes(const QString& text) { return FromByteArray(text.toLocal8Bit()); }

void SetBytes(QLineEdit* edit, const std::string& bytes) {
  const QString shown = ShowBytes(bytes);
  edit->setProperty(kBytesProperty, ToByteArray(bytes));
  edit->setProperty(kShownProperty, shown);
  edit->setText(shown);
}

std::string Bytes(const QLineEdit* edit) {
  const QVariant shown = edit->property(kShownProperty);
  // An edit never filled by SetBytes has no such property, and its text is simply encoded. Text
  // changed and then typed back exactly counts as unchanged.
  if (shown.isValid() && shown.toString() == edit->text())
    return FromByteArray(edit->property(kBytesProperty).toByteArray());
  return TypedBytes(edit->text());
}

std::string ChosenPathBytes(const QString& chosen, const std::string& proposed) {
  const auto split = [](std::string_view path) {
    // The separator stays with the folder, so the two parts join again without adding one. A path
    // without a separator is all name.
    const auto cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? std::pair{std::string_view(), path}
                                         : std::pair{path.substr(0, cut + 1), path.substr(cut + 1)};
  };
  const auto [proposedFolder, proposedName] = split(proposed);
  const QString shownFolder = ShowBytes(proposedFolder);
  const QString shownName = ShowBytes(proposedName);

  // Without a separator the index is -1, which makes the folder empty and the name the whole text.
  const qsizetype cut = std::max(chosen.lastIndexOf('/'), chosen.lastIndexOf('\\'));
  const QString chosenFolder = chosen.left(cut + 1);
  const QString chosenName = chosen.mid(cut + 1);
  // A folder whose name is not text cannot be opened by the dialog, which then gives
  // back what it showed, made relative to somewhere else: that is still the folder
  // proposed, as no such text folder exists.
  const bool proposedFolderKept =
      chosenFolder == shownFolder ||
      (!shownFolder.isEmpty() && chosenFolder.endsWith(shownFolder) &&
       platform::Status(TypedBytes(chosenFolder)) != platform::PathKind::Folder);
  std::string bytes = proposedFolderKept ? std::string(proposedFolder) : TypedBytes(chosenFolder);
  // Text added after the proposed name keeps the name's bytes: with "out/job" proposed and
  // "out/job.scr" chosen, the kept "out/" and "job" are followed by the encoded ".scr".
  if (chosenName.startsWith(shownName) && !shownName.isEmpty())
    bytes += std::string(proposedName) + TypedBytes(chosenName.mid(shownName.size()));
  else
    bytes += TypedBytes(chosenName);
  return bytes;
}

}  // namespace talven
