#include "platform/ui/scroll_view.h"

namespace engine {

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
  t.field("content", &ScrollView::content);
  t.field("spacing", &ScrollView::spacing);
}

}  // namespace engine
