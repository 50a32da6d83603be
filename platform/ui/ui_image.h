#pragma once
// An image in its object's UiRect, drawn partly filled: the fill amount is
// kept within 0 to 1 and never becomes NaN.

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

enum class FillMethod : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

class UiImage : public Component {
 public:
  static void describe(TypeBuilder<UiImage>& t);

  std::string sprite;
  Color color;
  FillMethod fill_method = FillMethod::None;
  // A cover that is only passing (a scene's opening curtain) is drawn but
  // lets every press through to what lies behind it.
  bool presses = true;

  // Scene data is read as written; what is used is always within 0..1.
  float fill_amount() const { return std::clamp(fill_amount_, 0.0f, 1.0f); }
  // Clamps to 0..1; a NaN leaves the amount as it was.
  void set_fill_amount(float v);

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace engine
