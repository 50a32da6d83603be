#pragma once
// Reading JSON files with errors a person can act on: file, line and column.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Throws std::runtime_error "FILE:LINE:COLUMN: malformed JSON: ..." or
// "FILE: cannot be read".
nlohmann::json parse_json_file(const std::filesystem::path& file);
nlohmann::json parse_json_text(std::string_view text, const std::string& label);

}  // namespace engine
