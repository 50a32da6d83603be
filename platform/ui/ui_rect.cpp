#include "platform/ui/ui_rect.h"

namespace engine {

// Sizes are pixels of the 1920x1080 reference: a few screens at most.
void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.field("size", &UiRect::size, FieldRange{0.0f, 10000.0f}).field("anchor", &UiRect::anchor).field("stretch", &UiRect::stretch);
}

}  // namespace engine
