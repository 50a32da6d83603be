#include "platform/sdl/font_file.h"

namespace engine::sdl {

// The page has no fontconfig: the build packs the game's font at this path.
const char* default_font_file() { return TAXI_FONT_FILE; }

}  // namespace engine::sdl
