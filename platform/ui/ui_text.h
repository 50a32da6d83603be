#pragma once
// A line of text in its object's UiRect.

#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

class UiText : public Component {
 public:
  static void describe(TypeBuilder<UiText>& t);

  std::string text;
  float font_size = 48.0f;
  Color color{0.1f, 0.1f, 0.1f, 1.0f};
};

}  // namespace engine
