#pragma once
// A picture of a taxi (a body, two tyres and the roof sign) dressed as the
// taxi chosen in this run: each car's own body and tyres, where its wheels
// and sign sit on it, and the box a press lands in. Before any choice the
// chosen car is the first one, the yellow cab.

#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

class ChosenTaxi : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<ChosenTaxi>& t);

  engine::Ref<engine::SceneObject> body;
  engine::Ref<engine::SceneObject> front;
  engine::Ref<engine::SceneObject> rear;
  engine::Ref<engine::SceneObject> logo;
  // Per car, nine of each.
  engine::ValueList<std::string> listofbody;
  engine::ValueList<std::string> listoftyre;
  engine::ValueList<engine::Vec2> listoffront;
  engine::ValueList<engine::Vec2> listofrear;
  engine::ValueList<engine::Vec2> listoflogo;
  engine::ValueList<float> listoflogoscale;
  engine::ValueList<engine::Vec2> listofboxcenter;  // the press box on this object, when it has one
  engine::ValueList<engine::Vec2> listofboxsize;

  void on_created() override;
  // Dresses the picture as car `car` (0-8; the first car when off the list).
  void dress(int car);

  // The car a picture shows: the chosen one, or the first when the choice is off the list.
  static int shown_car();
};
