// SPDX-License-Identifier: MIT
#include "ui/base/Translate.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace talven {

std::string WithArgs(const QString& text, std::span<const std::string_view> values) {
  // One pass, so that a "%2" inside a path put in stays as it is.
  const std::string pattern = text.toStdString();
  std::string bytes;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
    if (pattern[at] == '%' && next >= '1' && next <= '9' &&
        static_cast<std::size_t>(next - '1') < values.size()) {
      bytes += values[static_cast<std::size_t>(next - '1')];
      ++at;
    } else {
      bytes += pattern[at];
    }
  }
  return bytes;
}

void LoadTranslations() {
  const QLocale locale;
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
  const QString program = QCoreApplication::applicationDirPath();
  for (const QString& folder :
       {program + "/../share/talven/translations", program + "/translations"}) {
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(locale, "talven", "_", QDir::cleanPath(folder))) {
      delete own;
      continue;
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts (a line edit's menu, say), where Qt's translations are installed.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(locale, "qtbase", "_", QDir::cleanPath(folder)))
      QCoreApplication::installTranslator(qt);
    else
      delete qt;
    return;
  }
}

}  // namespace talven
