#include "interaction/release_answer.h"

#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"

void ReleaseAnswer::describe(engine::TypeBuilder<ReleaseAnswer>& t) {
  t.field("listofaudio", &ReleaseAnswer::listofaudio);
  t.field("listofanime", &ReleaseAnswer::listofanime);
  t.require([](const ReleaseAnswer& a, engine::CheckReport& r) {
    if (!a.object().has<Drag>() && !a.object().has<DragScript2>()) {
      r.fail("object", "answers the release of a tool: needs a Drag or DragScript2 on its own object");
    }
  });
}

void ReleaseAnswer::on_first_frame() {
  // The drag raises its release event only while it still owns the press.
  // The handler holds this component weakly: it may be removed before the drag.
  engine::Ref<ReleaseAnswer> self = this;
  auto handler = [self] {
    if (ReleaseAnswer* a = self.get(); a && a->is_live()) a->answer();
  };
  if (auto* d = object().get<Drag>()) d->ActionUpEvent.subscribe(handler);
  if (auto* d = object().get<DragScript2>()) d->ActionUpEvent.subscribe(handler);
}

void ReleaseAnswer::answer() {
  for (auto& a : listofaudio) a.play();
  for (auto& c : listofanime) {
    c.set_enabled(true);  // a controller may rest until its first answer
    c.rebind();
  }
}
