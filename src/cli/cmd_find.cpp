// Placeholder until the command is built.
#include "cli_context.h"

namespace orv::cli {

void AddFindCommand(CLI::App&, Context&) {}

}  // namespace orv::cli
