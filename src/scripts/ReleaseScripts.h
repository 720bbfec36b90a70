#pragma once

#include <span>
#include <string>

#include "app/Session.h"

namespace talven {

// Scripts that open each selected drawing of the input folder and save it into the
// release's output folder. Each returns 1 when the script was written and reported.
int WriteRelease14Script(const Session& session, std::span<const std::string> selected);
int WriteRelease13Script(const Session& session, std::span<const std::string> selected);
int WriteRelease12Script(const Session& session, std::span<const std::string> selected);

}  // namespace talven
