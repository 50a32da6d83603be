#pragma once
// Where the game's font is. On the desktop: Comic Neue Bold (Debian's
// fonts-comic-neue) as fontconfig finds it on the machine the game runs on;
// fontconfig's nearest font when Comic Neue is missing, empty when fontconfig
// finds nothing. Looked up once. The browser build packs its own copy. Each
// platform's back-end file defines it (platform_pieces.h).

#include "platform/sdl/platform_pieces.h"
