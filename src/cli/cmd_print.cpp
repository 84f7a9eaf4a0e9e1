// Placeholder until the command is built.
#include "cli_context.h"

namespace orv::cli {

void AddPrintCommand(CLI::App&, Context&) {}

}  // namespace orv::cli
