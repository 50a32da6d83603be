#pragma once
// A vertical scroll view: its `content` rectangle holds entries stacked top to
// bottom that close up when one is destroyed or hidden, so every remaining
// entry stays reachable. It takes a drag only where no child under the
// pointer takes the press. Disabled, it does not scroll.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class ScrollView : public Component {
 public:
  static void describe(TypeBuilder<ScrollView>& t);

  Ref<UiRect> content;
  float spacing = 150.0f;  // canvas units from one entry's centre to the next
};

}  // namespace engine
