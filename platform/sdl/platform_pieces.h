#pragma once
// What differs between the platforms the SDL back end runs on: each platform
// writes these functions in one file of its own (the desktop's
// platform/sdl/desktop_backend.cpp, the page's web/web_backend.cpp), and
// the rest of platform/sdl is the same on both.

#include <memory>

namespace engine {
class JobRunner;
class Log;
class SystemService;
}  // namespace engine

namespace engine::sdl {

// Where the game's font is (see font_file.h).
const char* default_font_file();
// What runs the sprites' rasters off the frame: threads, or the main thread between frames.
std::unique_ptr<JobRunner> platform_job_runner();
// The device's system service: keeps the screen awake and opens addresses the platform's way.
std::unique_ptr<SystemService> platform_system_service(Log& log);

}  // namespace engine::sdl
