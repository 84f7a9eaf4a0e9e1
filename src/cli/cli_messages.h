#pragma once
// What orvanta-cli says on stderr: every message that may echo a command-line argument
// (CLI11's own included) shows it escaped and cut as QuotedInput does, so that a terminal
// never acts on what was typed and a message stays one readable line.

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

// message with every occurrence of an argument that needs escaping (a control character, or
// longer than the echo limit; for "--option=value" the value too) replaced by its escaped,
// cut form, and then any control character left escaped.
std::string EchoSafe(std::string_view message, const std::vector<std::string>& args);

// CLI11's usual failure message ("<what>\nRun with --help for more information.\n") over
// EchoSafe.
std::function<std::string(const CLI::App*, const CLI::Error&)> EchoSafeFailureMessage(
    std::vector<std::string> args);

// Every option that takes a value refuses an empty one (exit status 2): an empty value
// never quietly means the default (now, standard output). Positional arguments keep their
// own messages.
void RefuseEmptyValues(CLI::App& app);

}  // namespace orv::cli
