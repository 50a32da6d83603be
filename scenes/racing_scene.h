#pragma once
// Dresses the generic five-part physical car as the chosen taxi: sprites,
// places and scales, colliders, the per-car physical settings and the wheel
// anchors; then shows it and uncovers the scene. Each creation also moves the
// customer on to the next one.

#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class RacingScene : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<RacingScene>& t);

  // 0 body, 1 tyre 0, 2 tyre 1, 3 taxi logo, 4 car frame.
  engine::RefList<engine::SceneObject> listofCarparts;
  engine::ValueList<std::string> listofbody;
  engine::ValueList<std::string> listoftyre0;
  engine::ValueList<std::string> listoftyre1;
  engine::ValueList<engine::Vec2> listofposbody;
  engine::ValueList<engine::Vec2> listofpostyre0;  // also the front wheel joint's anchor
  engine::ValueList<engine::Vec2> listofpostyre1;  // also the rear wheel joint's anchor
  engine::ValueList<engine::Vec2> listofpostaxilogo;
  engine::ValueList<engine::Vec2> listoflogoscale;
  engine::ValueList<engine::Vec2> listoftaxiscale;
  engine::ValueList<engine::Vec2> listofshadowpos;
  engine::ValueList<engine::Vec2> listofshadowscale;
  engine::Ref<engine::SceneObject> shadow;
  engine::Ref<engine::SceneObject> loadingObj;

  static inline int& count = run_state.racing_scene.count;
  static inline int& charvalue = run_state.racing_scene.charvalue;
  static inline engine::Ref<RacingScene>& instance = run_state.racing_scene.instance;

  // The frame's box collider, as the car's own outline needs it.
  static constexpr engine::Vec2 kFrameBoxOffset{4.299012f, -1.484314f};
  static constexpr engine::Vec2 kFrameBoxSize{1.23193f, 2.259418f};

  void on_created() override;

 private:
  void apply_physical_settings();
  engine::Routine uncover();
};
