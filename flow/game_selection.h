#pragma once
// The map of places: a press puts the marker at the chosen place, draws the
// dotted path dot by dot, plays the particles and then loads the road.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_builder.h"
#include "platform/view/sprite_renderer.h"
#include "platform/time/routine.h"

class GameSelection : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<GameSelection>& t);

  engine::RefList<engine::SceneObject> listofbtn;  // each carries a UiButton
  engine::ValueList<engine::Vec2> listofpos;       // per choice: the marker's place
  engine::ValueList<float> listofrotz;             // per choice: the marker's angle in degrees
  engine::RefList<engine::SpriteRenderer> listofdots;
  engine::RefList<engine::SceneObject> listofthings;  // [1] the marker, [2] the particles

  void btn_fun(int val);
  engine::Routine Dotfun();
  engine::Routine DotDescfun();
};
