# The game's sources, listed once for the desktop's build (CMakeLists.txt) and
# the page's (web/CMakeLists.txt); TAXI_ROOT is the source tree.
# The engine, without the window.
file(GLOB_RECURSE TAXI_ENGINE_SOURCES CONFIGURE_DEPENDS ${TAXI_ROOT}/platform/*.cpp)
list(FILTER TAXI_ENGINE_SOURCES EXCLUDE REGEX "/platform/sdl/")
# The game's components, the runners and the options (the executable's main aside).
file(GLOB_RECURSE TAXI_GAME_SOURCES CONFIGURE_DEPENDS ${TAXI_ROOT}/shared/*.cpp ${TAXI_ROOT}/interaction/*.cpp
     ${TAXI_ROOT}/scenes/*.cpp ${TAXI_ROOT}/flow/*.cpp ${TAXI_ROOT}/app/*.cpp)
list(FILTER TAXI_GAME_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
# The window, drawing, sound and device services: the only code that includes
# SDL, the same on every platform the SDL back end runs on.
file(GLOB_RECURSE TAXI_SDL_SOURCES CONFIGURE_DEPENDS ${TAXI_ROOT}/platform/sdl/*.cpp)
# What the desktop's SDL back end does its own way (platform/sdl/platform_pieces.h):
# one file, which the page's build replaces with its own web/web_backend.cpp.
set(TAXI_DESKTOP_BACKEND_SOURCES ${TAXI_ROOT}/platform/sdl/desktop_backend.cpp)
list(REMOVE_ITEM TAXI_SDL_SOURCES ${TAXI_DESKTOP_BACKEND_SOURCES})
