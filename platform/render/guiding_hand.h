#pragma once
// A guiding hand is a picture from the "ui/hand" family, drawn as a sprite or
// a UI image: it points at what to press, so it never hides it.

#include <string_view>

namespace engine {

inline bool is_guiding_hand(std::string_view picture) { return picture.starts_with("ui/hand"); }

}  // namespace engine
