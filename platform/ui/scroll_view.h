#pragma once
// A vertical scroll view: the entries of its `content` rectangle (the
// children of the content object) stack top to bottom, `spacing` canvas units
// apart, the first one spacing/2 below the content's top edge. They close up
// when one is destroyed or hidden, so every remaining entry stays reachable.
// The content keeps its top edge where it is when its height changes, and
// the scroll offset stays within what the entries and the content need. The
// offset is read from where the content is, so a drag that moves the content
// itself (the pointer system does) and scroll_by agree.
// Disabled, it does not scroll (nor lay out, until it is enabled again).

#include <vector>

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

  // The top edge is where the scene data put it, even when another component
  // resizes the content while the scene is being created.
  void on_created() override;
  void on_first_frame() override { layout(); }
  void on_frame() override { layout(); }

  // Moves the content up by `delta` canvas units (down when negative), within
  // 0 and max_scroll(). A disabled view does not move.
  void scroll_by(float delta);
  // How far the content's top edge is above where it was at the first layout.
  float scroll_offset() const;
  // How far the content can move: what its height or its entries need beyond
  // the view's own height (the UiRect on the view's object, 0 without one).
  float max_scroll() const;
  // Places the entries again when the set of shown entries or the content's
  // height changed since the last time; otherwise entries are left alone, so a
  // finger dragging one is not fought.
  void layout();

 private:
  std::vector<SceneObject*> entries() const;
  void set_offset(float offset);

  std::vector<SceneObject*> placed_;
  float placed_height_ = -1.0f;
  float placed_spacing_ = 0.0f;
  bool have_rest_ = false;
  float rest_top_ = 0.0f;  // the content's top edge, in its parent's space, at offset 0
};

}  // namespace engine
