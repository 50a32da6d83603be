#include "platform/sdl/font_file.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace engine::sdl {

namespace {
std::string match_font_file(const char* pattern_text) {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  if (!pattern) {
    FcFini();
    return file;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Nothing else in the game uses fontconfig: its configuration and caches go
  // now rather than stay held (and reported as leaked) until the process ends.
  FcFini();
  return file;
}
}  // namespace

const char* default_font_file() {
  static const std::string file = match_font_file("Comic Neue:bold");
  return file.c_str();
}

}  // namespace engine::sdl
