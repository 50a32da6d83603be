#pragma once
// The sleep scene's own component: the taxi has driven into the garage and
// sleeps while the scene's music fades out on the music channel (the master
// volume is the child's and stays as it is). Only a grown-up wakes it: the
// scene's AdultGate calls `wake_fun`, which starts the wind-down's count
// again, gives the music channel back its stored volume and goes on to
// `wake_scene`.

#include <string>

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

class WindDownSleep : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<WindDownSleep>& t);

  float fade = 20.0f;              // seconds from the music's stored volume to silence
  std::string wake_scene = "Garage";

  void wake_fun();

  void on_first_frame() override;
  void on_frame() override;

 private:
  double asleep_at_ = 0.0;
};
