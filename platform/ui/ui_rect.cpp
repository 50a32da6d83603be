#include "platform/ui/ui_rect.h"

namespace engine {

// Pixels of the 1920x1080 reference: a few screens at most.
void UiRect::describe(TypeBuilder<UiRect>& t) { t.field("size", &UiRect::size, FieldRange{0.0f, 10000.0f}); }

}  // namespace engine
