// SPDX-License-Identifier: MIT
#pragma once

// Names, paths and record texts are bytes in the system's encoding and need not be
// valid text. The controls show a decoded copy and keep the bytes beside it, so that a
// text the user did not change goes back as the very bytes it came from; only what the
// user typed is encoded.

#include <QString>
#include <string>
#include <string_view>

class QLineEdit;

namespace talven {

// One of the program's own texts (UTF-8 in the sources).
QString ShowText(std::string_view text);

// Bytes as the controls show them.
QString ShowBytes(std::string_view bytes);
// A text the user typed, as bytes.
std::string TypedBytes(const QString& text);

// Shows the bytes in the edit and keeps them there.
void SetBytes(QLineEdit* edit, const std::string& bytes);
// The kept bytes while the edit shows them unchanged; otherwise what the user typed.
std::string Bytes(const QLineEdit* edit);

// A path chosen in a dialog that proposed `proposed`: the folder and the name each go
// back as the proposed bytes when the user left them as shown.
std::string ChosenPathBytes(const QString& chosen, const std::string& proposed);

}  // namespace talven
