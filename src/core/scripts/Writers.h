#pragma once

// The writers of the script functions: each runs the writer frame with its own lines.

#include <span>
#include <string>

#include "core/app/Session.h"

namespace talven {

// "_OPEN " IN NAME VERB OUT NAME [" _Y"] " _QUIT _Y": each selected drawing of the input
// folder saved into the release's output folder, " _Y" answering the replace question
// when the folders are the same.
int WriteRelease14Script(const Session& session, std::span<const std::string> selected);
int WriteRelease13Script(const Session& session, std::span<const std::string> selected);
int WriteRelease12Script(const Session& session, std::span<const std::string> selected);

// The same line with " _SAVE " into the A2K output folder, for AutoCAD 2000.
int WriteA2000Script(const Session& session, std::span<const std::string> selected);

}  // namespace talven
