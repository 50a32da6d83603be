#pragma once
// A row of stars that a child reads without words: each lights up, with a
// little pop and a sound, as the step counter passes the value that ends one
// step of the scene. It only reads the counter; nothing it does moves it.

#include <cstdint>
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/view/sprite_renderer.h"

class StepStars : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<StepStars>& t);

  engine::RefList<engine::SpriteRenderer> stars;  // in the order they light
  engine::ValueList<std::int32_t> steps;          // per star: the counter value that lights it
  std::string lit_sprite;                         // a lit star's picture

  void on_frame() override;

 private:
  int lit = 0;  // stars lit so far, from the first
};
