#pragma once
// The menus' web addresses live in the project file's settings. A setting is
// either an https address or a page shipped under the assets folder, named
// relative to it ("docs/privacy.html") and opened as a file:// address where
// the game is installed.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
struct Project;
}  // namespace engine

namespace flow {

// Setting keys, one per link of each menu.
inline constexpr const char* kMainMenuMoreGames = "mainmenu_more_games_url";
inline constexpr const char* kMainMenuRateUs = "mainmenu_rate_us_url";
inline constexpr const char* kMainMenuPrivacy = "mainmenu_privacy_url";
inline constexpr const char* kHomeMoreGames = "home_more_games_url";
inline constexpr const char* kHomeRateUs = "home_rate_us_url";
inline constexpr const char* kHomePrivacy = "home_privacy_url";

// The address a setting names, or nothing with `problem` saying why (a missing
// key, an absolute path, a path leaving the assets folder, another scheme).
std::optional<std::string> resolve_web_address(const engine::Project& project, const std::string& key,
                                               std::string& problem);

// For the checker: each link setting the project gives that would open
// nothing, named as the run would log it (an unset one is left to the menu).
std::vector<std::string> web_address_problems(const engine::Project& project);

// Opens the setting's address in the system browser; a bad setting is logged
// as an engine error naming the project file and the key, and nothing opens.
void open_web_address(engine::Engine& engine, const std::string& key);

// A file:// address for an absolute path, percent-encoding what a URL cannot hold.
std::string file_url(const std::string& absolute_path);

}  // namespace flow
