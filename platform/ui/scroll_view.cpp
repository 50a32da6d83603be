#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/object/scene_object.h"

namespace engine {

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
  t.field("content", &ScrollView::content);
  t.field("spacing", &ScrollView::spacing);
}

std::vector<SceneObject*> ScrollView::entries() const {
  std::vector<SceneObject*> out;
  const UiRect* rect = content.get();
  if (!rect) return out;
  for (SceneObject* k : rect->object().children()) {
    if (k->is_active_in_hierarchy()) out.push_back(k);
  }
  return out;
}

float ScrollView::max_scroll() const {
  const UiRect* rect = content.get();
  if (!rect) return 0.0f;
  const float step = std::isfinite(spacing) ? std::fabs(spacing) : 0.0f;
  const float needed = std::max(rect->size.y, step * static_cast<float>(entries().size()));
  const UiRect* view = object().get<UiRect>();
  return std::max(0.0f, needed - (view ? view->size.y : 0.0f));
}

void ScrollView::scroll_by(float delta) {
  if (!is_live() || !std::isfinite(delta)) return;
  scroll_ = std::clamp(scroll_ + delta, 0.0f, max_scroll());
  place_content();
}

void ScrollView::place_content() {
  UiRect* rect = content.get();
  if (!rect) return;
  SceneObject& o = rect->object();
  Vec3 p = o.local_position();
  if (!have_rest_) {
    rest_top_ = p.y + rect->size.y * 0.5f;
    have_rest_ = true;
  }
  p.y = rest_top_ - rect->size.y * 0.5f + scroll_;
  o.set_local_position(p);
}

void ScrollView::layout() {
  UiRect* rect = content.get();
  if (!rect) return;
  // Data may have written the size directly; a height below 0 is none.
  if (rect->size.y < 0.0f || rect->size.x < 0.0f) rect->set_size(rect->size);
  const auto now = entries();
  const bool same = now == placed_ && rect->size.y == placed_height_ && spacing == placed_spacing_;
  if (same) return;
  const float step = std::isfinite(spacing) ? spacing : 0.0f;
  const float top = rect->size.y * 0.5f;
  for (std::size_t i = 0; i < now.size(); ++i) {
    SceneObject* entry = now[i];
    Vec3 p = entry->local_position();
    p.y = top - step * (static_cast<float>(i) + 0.5f);
    entry->set_local_position(p);
  }
  placed_ = now;
  placed_height_ = rect->size.y;
  placed_spacing_ = spacing;
  scroll_ = std::clamp(scroll_, 0.0f, max_scroll());
  place_content();
}

}  // namespace engine
