#include "platform/ui/ui_rect.h"

namespace engine {

void UiRect::describe(TypeBuilder<UiRect>& t) { t.field("size", &UiRect::size).field("anchor", &UiRect::anchor).field("stretch", &UiRect::stretch); }

}  // namespace engine
