#pragma once
// What both drag kinds share: the tool follows the finger from where it was
// pressed, raises its three events, records where it was picked up, swaps to
// its held collider. The kinds differ in where the held tool stays
// (keep_held), in how it gets back and in the lists they switch, each in its
// own order (a missing element stops the rest of the moment).

#include "interaction/drag_support.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref_list.h"
#include "platform/object/signal.h"
#include "platform/object/type_builder.h"
#include "platform/view/sprite_renderer.h"

class DragTool : public engine::Component {
 public:
  void on_pointer_dragged() override;

  engine::Signal ActionDownEvent;
  engine::Signal ActionMoveEvent;
  engine::Signal ActionUpEvent;
  engine::Vec2 box_center;
  engine::Vec2 box_size;
  engine::Vec2 box_center2;
  engine::Vec2 box_size2;
  // Scene-data names: a list ending `_true` is switched on (shown, started), one ending `_false` off.
  engine::RefList<engine::AnimController> listofanimefun;
  engine::RefList<engine::SpriteRenderer> listofhand_true;
  engine::RefList<engine::SceneObject> listofScale_Stop;
  engine::RefList<engine::AudioSource> listofaudio_false;

 protected:
  // The pointer's depth, the offset and the events and collider boxes, in
  // this order, at the head of each kind's fields.
  template <class T>
  static void describe_grip(engine::TypeBuilder<T>& t) {
    t.state("screenPoint", &T::screenPoint);
    t.state("offset", &T::offset);
    t.field("ActionDownEvent", &T::ActionDownEvent);
    t.field("ActionMoveEvent", &T::ActionMoveEvent);
    t.field("ActionUpEvent", &T::ActionUpEvent);
    // The tool's box while it rests and while it is held: a box collider's bounds.
    t.field("box_center", &T::box_center, engine::kPlace);
    t.field("box_size", &T::box_size, interaction::kBoxSize);
    t.field("box_center2", &T::box_center2, engine::kPlace);
    t.field("box_size2", &T::box_size2, interaction::kBoxSize);
  }

  // The press: the finger's offset, the down event and the origin record.
  engine::SceneObject& grab();
  // The release: the up event; the kind then takes the tool back.
  engine::SceneObject& let_go();
  // The held collider while pressed, the resting one after.
  void use_held_collider(bool held);
  // Where a held tool stays once it has followed the finger.
  virtual void keep_held(engine::SceneObject& tool) = 0;

  engine::Vec3 screenPoint;  // only z is read: the pointer's depth
  engine::Vec3 offset;       // tool minus pointer, from the press
};
