#pragma once
// The SDL libraries the game runs on, for the log.

#include <string>

namespace engine::sdl {
std::string library_versions();
}
