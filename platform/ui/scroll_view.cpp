/*
 * Stacks the content's shown children and moves the content vertically within its limits. The
 * offset is not stored: it is the content's present top edge minus the resting top edge, which
 * creation or the first layout must record before scrolling works. Each layout compares the
 * entries, height and spacing with those it last placed, and touches positions only when one of
 * them differs.
 */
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

void ScrollView::on_created() {
  const UiRect* rect = content.get();
  if (!rect || have_rest_) return;
  rest_top_ = rect->object().local_position().y + rect->size.y * 0.5f;
  have_rest_ = true;
  // Recording the height here lets the first layout notice a resize made since creation and hold
  // the top edge still.
  placed_height_ = rect->size.y;
}

float ScrollView::max_scroll() const {
  const UiRect* rect = content.get();
  if (!rect) return 0.0f;
  const float step = std::isfinite(spacing) ? std::fabs(spacing) : 0.0f;
  // Ten entries 150 apart need 1500 units; with shorter content in a view 600 high, the limit is
  // 900.
  const float needed = std::max(rect->size.y, step * static_cast<float>(entries().size()));
  const UiRect* view = object().get<UiRect>();
  return std::max(0.0f, needed - (view ? view->size.y : 0.0f));
}

float ScrollView::scroll_offset() const {
  const UiRect* rect = content.get();
  if (!rect || !have_rest_) return 0.0f;
  return rect->object().local_position().y + rect->size.y * 0.5f - rest_top_;
}

void ScrollView::set_offset(float offset) {
  UiRect* rect = content.get();
  if (!rect) return;
  SceneObject& o = rect->object();
  Vec3 p = o.local_position();
  // The inverse of scroll_offset(): the object sits at the rectangle's centre, half a height below
  // the wanted top edge.
  p.y = rest_top_ + offset - rect->size.y * 0.5f;
  o.set_local_position(p);
}

void ScrollView::scroll_by(float delta) {
  // A NaN delta would pass through the clamp into the content's position.
  if (!is_live() || !std::isfinite(delta) || !have_rest_) return;
  set_offset(std::clamp(scroll_offset() + delta, 0.0f, max_scroll()));
}

void ScrollView::layout() {
  UiRect* rect = content.get();
  if (!rect) return;
  // Data may have written the size directly; a height below 0 is none.
  if (rect->size.y < 0.0f || rect->size.x < 0.0f) rect->set_size(rect->size);
  SceneObject& co = rect->object();
  if (!have_rest_) {
    rest_top_ = co.local_position().y + rect->size.y * 0.5f;
    have_rest_ = true;
  }
  const auto now = entries();
  const bool same = now == placed_ && rect->size.y == placed_height_ && spacing == placed_spacing_;
  if (same) return;
  if (placed_height_ >= 0.0f && rect->size.y != placed_height_) {
    // Keep the top edge where it is: the content shrinks or grows at the bottom.
    Vec3 p = co.local_position();
    // Growing from 400 to 600 lowers the centre by 100, while the top edge lies 100 further above
    // it.
    p.y += (placed_height_ - rect->size.y) * 0.5f;
    co.set_local_position(p);
  }
  const float step = std::isfinite(spacing) ? spacing : 0.0f;
  const float top = rect->size.y * 0.5f;
  for (std::size_t i = 0; i < now.size(); ++i) {
    SceneObject* entry = now[i];
    Vec3 p = entry->local_position();
    // With height 600 and spacing 150, top is 300 and the first entries land at 225 and 75.
    p.y = top - step * (static_cast<float>(i) + 0.5f);
    entry->set_local_position(p);
  }
  // These pointers are only compared, never followed, so entries may be destroyed between layouts.
  placed_ = now;
  placed_height_ = rect->size.y;
  placed_spacing_ = spacing;
  const float offset = scroll_offset();
  // Fewer entries or a smaller height can lower the limit below the present offset, so the clamp
  // follows the placing.
  const float clamped = std::clamp(offset, 0.0f, max_scroll());
  if (clamped != offset) set_offset(clamped);
}

}  // namespace engine
