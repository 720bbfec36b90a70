// SPDX-License-Identifier: MIT
// talven-cli settings: every field of the record as name=value.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"

namespace talven::cli {
namespace {

constexpr Option kOptions[] = {
    {.name = "--json", .help = "print the settings as one JSON object, for other programs"}};

std::string Describe() {
  return R"(Prints every setting of TALVEN.CFG as name=value, one a line, in the order of the
file: texts as they are, but a control character as \xHH and a backslash doubled
(\\), so that the output says what the file holds; numbers in decimal.
)";
}

int Run(Context& context, const Arguments& args) {
  const ConfigRecord& record = *context.settings;
  if (args.Has("--json")) {
    context.out << "{\"version\": " << kJsonVersion;
    for (const FieldInfo& field : RecordFields()) {
      context.out << ", " << JsonString(field.name) << ": ";
      if (field.kind == FieldKind::Text)
        context.out << JsonText(record.*field.text);
      else
        context.out << record.*field.number;
    }
    context.out << "}\n";
    return kExitSuccess;
  }
  for (const FieldInfo& field : RecordFields()) {
    context.out << field.name << '=';
    if (field.kind == FieldKind::Text)
      context.out << Shown(record.*field.text, Backslashes::Escaped);
    else
      context.out << record.*field.number;
    context.out << '\n';
  }
  return kExitSuccess;
}

}  // namespace

const Command kSettingsCommand{.name = "settings",
                               .summary = "print every setting as name=value",
                               .options = kOptions,
                               .settings = SettingsUse::Read,
                               .describe = Describe,
                               .run = Run};

}  // namespace talven::cli
