#pragma once
// The repair scene: shows the chosen car, fills the parts scroller with that
// car's part pictures, and ends the repair when the step counter reaches the
// number of parts fixed for the car.

#include <optional>

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/time/routine.h"
#include "shared/run_state.h"

class Scene2 : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Scene2>& t);

  // The scroller content loses this much height per entry a car does not use.
  static constexpr float kEntryHeight = 150.0f;

  engine::RefList<engine::SceneObject> listofScrolbar;
  engine::RefList<engine::SceneObject> listofcarpart0;
  engine::RefList<engine::SceneObject> listofcarpart1;
  engine::RefList<engine::SceneObject> listofcarpart2;
  engine::RefList<engine::SceneObject> listofcarpart3;
  engine::RefList<engine::SceneObject> listofcarpart4;
  engine::RefList<engine::SceneObject> listofcarpart5;
  engine::RefList<engine::SceneObject> listofcarpart6;
  engine::RefList<engine::SceneObject> listofcarpart7;
  engine::RefList<engine::SceneObject> listofcarpart8;
  engine::RefList<engine::SceneObject> listofcar;
  engine::RefList<engine::SceneObject> listofcarphysics;
  // 1: scroller content rectangle, 2: hidden at the end, 3: closing animation.
  engine::RefList<engine::SceneObject> listofthings;

  static inline int& count = run_state.scene2.count;

  // The counter value that ends the repair of a car, if it ever ends.
  static std::optional<int> end_value(int car);
  // Whether ending the repair of a car hides listofthings[2].
  static bool hides_at_end(int car);

  void on_created() override;
  void on_frame() override;
  engine::Routine next_fun();

 private:
  const engine::RefList<engine::SceneObject>* parts_of(int car) const;
  void dress_scroller(const engine::RefList<engine::SceneObject>& parts);
};
