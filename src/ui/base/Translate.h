// SPDX-License-Identifier: MIT
#pragma once

// The dialogs' texts are written in English in the code, which is what they show when no
// translation is loaded, and are looked up in one context, "Talven". A text in a table is
// marked QT_TRANSLATE_NOOP("Talven", ...) where it is written and translated by UiText
// where it is shown; a text written where it is shown is Ui::tr("..."). The core's
// messages are looked up as the Qt prompter shows them, in the context "TalvenCore".

#include <QCoreApplication>
#include <QString>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace talven {

struct Ui {
  Q_DECLARE_TR_FUNCTIONS(Talven)
};

inline QString UiText(const char* text) { return Ui::tr(text); }
inline QString UiText(std::string_view text) { return Ui::tr(std::string(text).c_str()); }

// A translated text with %1, %2, ... put in as bytes (names and paths, which need not be
// UTF-8), for a message that the prompter shows: Ui::tr("The folder %1 ...") and the path.
std::string WithArgs(const QString& text, std::span<const std::string_view> args);
inline std::string WithArgs(const QString& text, std::initializer_list<std::string_view> args) {
  return WithArgs(text, std::span(args.begin(), args.size()));
}

// A text of the core as the dialogs show it: translated where the table of the core's
// texts (CoreMessages.cpp) has it, as it stands or by its pattern, else as ShowBytes
// shows its bytes.
QString CoreText(std::string_view text);

// Loads the translation for the user's languages, from the install folder (beside the
// program on Windows, ../share/talven/translations elsewhere): TALVEN's own, and Qt's for
// what Qt itself shows. Nothing for English, or when there is none.
void LoadTranslations();

}  // namespace talven
