// talven-cli settings: every field of the record as name=value.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"

namespace talven::cli {
namespace {

std::string Help() {
  return R"(Usage: talven-cli settings

Prints every setting of TALVEN.CFG as name=value, one a line, in the order of the
file: texts as they are, but a control character as \xHH and a backslash doubled
(\\), so that the output says what the file holds; numbers in decimal.
)";
}

int Run(Context& context, Args args) {
  if (!args.empty()) return UsageError(context.err, "settings takes no arguments", "settings");
  if (!OpenSettings(context)) return kExitFailure;
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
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

const Command kSettingsCommand{"settings", "print every setting as name=value", Help, Run};

}  // namespace talven::cli
