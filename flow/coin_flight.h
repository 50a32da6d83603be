#pragma once
// The coin jar's reward, shown as it happens: the coins fly one after the
// other from the jar into the coin counter, each with a ding as it lands,
// and a number over the counter counts up with them from the total before
// the reward to the one now stored. The counter itself already holds the
// new total (the jar adds it at once); while the coins fly it is hidden under
// the counting number, then shown again. When the last coin has landed the
// curtain for the next scene closes.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_text.h"

class CoinFlight : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<CoinFlight>& t);

  engine::Ref<engine::UiText> total;                // the counter the jar writes the new total into
  engine::Ref<engine::UiText> shown;                // the counting number, drawn over it
  engine::RefList<engine::SceneObject> coins;       // hidden coin pictures, each with its own ding
  engine::Ref<engine::SceneObject> from;            // the jar
  engine::Ref<engine::SceneObject> to;              // the counter's coin
  engine::Ref<engine::SceneObject> then_show;       // shown when the count is done (the curtain)
  engine::Ref<engine::AudioSource> then_sound;      // played with it

  // The jar was tapped: its reward is already in `total`.
  void fly();
  void on_frame() override;

 private:
  void land(std::size_t coin);

  bool flying = false;
  double started_ = 0.0;
  std::int64_t before_ = 0, after_ = 0;  // the totals the count runs between
  std::vector<bool> landed_;
  engine::Color total_color_;
};
