/*
 * Registers the text, its font size and colour as scene data fields.
 */
#include "platform/ui/ui_text.h"

namespace engine {

void UiText::describe(TypeBuilder<UiText>& t) {
  t.field("text", &UiText::text);
  t.field("font_size", &UiText::font_size);
  t.field("color", &UiText::color);
}

}  // namespace engine
