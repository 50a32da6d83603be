# The game's sources, listed once for the desktop's build (CMakeLists.txt) and
# the page's (web/CMakeLists.txt); TAXI_ROOT is the source tree.
# The engine, without the window.
file(GLOB_RECURSE TAXI_ENGINE_SOURCES CONFIGURE_DEPENDS ${TAXI_ROOT}/platform/*.cpp)
list(FILTER TAXI_ENGINE_SOURCES EXCLUDE REGEX "/platform/sdl/")
# The game's components, the runners and the options (the executable's main aside).
file(GLOB_RECURSE TAXI_GAME_SOURCES CONFIGURE_DEPENDS ${TAXI_ROOT}/shared/*.cpp ${TAXI_ROOT}/interaction/*.cpp
     ${TAXI_ROOT}/scenes/*.cpp ${TAXI_ROOT}/flow/*.cpp ${TAXI_ROOT}/app/*.cpp)
list(FILTER TAXI_GAME_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
# The window, drawing, sound and device services: the only code that includes SDL.
file(GLOB_RECURSE TAXI_SDL_SOURCES CONFIGURE_DEPENDS ${TAXI_ROOT}/platform/sdl/*.cpp)
