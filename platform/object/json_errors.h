#pragma once
// Reading JSON files with errors a person can act on: file, line and column.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper lists and objects are refused before parsing: every reader of the
// parsed value (copies, the loader's walk of children) recurses once a level.
constexpr int kMaxJsonDepth = 256;

// Throws std::runtime_error "FILE:LINE:COLUMN: malformed JSON: ...",
// "FILE:LINE:COLUMN: number out of range: ...",
// "FILE:LINE:COLUMN: lists and objects nest deeper than 256 levels" or
// "FILE: cannot be read".
nlohmann::json parse_json_file(const std::filesystem::path& file);
nlohmann::json parse_json_text(std::string_view text, const std::string& label);

}  // namespace engine
