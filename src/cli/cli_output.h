#pragma once
// Output helpers shared by the view commands (month, now, find).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orv::cli {

// Prints the document with two-space indents; text that is not valid UTF-8 (a key typed on
// the command line) is replaced rather than aborting the output.
void PrintJson(const nlohmann::json& doc);
// The same for a document whose keys keep the order they were added in.
void PrintOrderedJson(const nlohmann::ordered_json& doc);

std::string TrimRight(std::string s);

}  // namespace orv::cli
