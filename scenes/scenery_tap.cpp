#include "scenes/scenery_tap.h"

#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"

void SceneryTap::describe(engine::TypeBuilder<SceneryTap>& t) {
  t.field("sparkle", &SceneryTap::sparkle);
  t.require_set(&SceneryTap::sparkle);
  t.require_on_own_object<engine::BoxCollider>("the scenery's press box");
  t.require_on_own_object<engine::AudioSource>("the scenery's sound");
}

void SceneryTap::on_pointer_pressed() {
  const engine::Vec3 at = engine::pointer(engine()).world_point(engine());
  engine::SceneObject& burst = sparkle->object();
  burst.set_world_position({at.x, at.y, burst.world_position().z});
  sparkle->play();
  object().need<engine::AudioSource>().play();
}
