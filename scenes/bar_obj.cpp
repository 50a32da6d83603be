/*
 * Grows a fill image frame by frame while barflag is up, and when it is full moves the shared step
 * counter on from one of four held steps. Completing a step switches the listed things, restarts
 * the tool's animation and empties the bar for the next hold. The flag, limit and fill time are
 * shared values that the driving targets write.
 */
#include "scenes/bar_obj.h"

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "scenes/bar_fill.h"
#include "scenes/scene_access.h"
#include "shared/run_values.h"

namespace {
constexpr std::size_t kThings = 12;
constexpr std::size_t kToolAnimation = 9;
constexpr std::size_t kFinaleA = 10;
constexpr std::size_t kFinaleB = 11;
}  // namespace

void barObj::describe(engine::TypeBuilder<barObj>& t) {
  t.field("bar", &barObj::bar);
  t.field("listofsoap", &barObj::listofsoap);
  t.field("listofwater", &barObj::listofwater);
  t.field("listofthings", &barObj::listofthings);
  t.action("Reset", &barObj::Reset);
  t.one_per_scene();
  t.require_set(&barObj::bar);
  // The list is read by position: 0 to 8 are switched on and off, 9 carries the tool's animation,
  // 10 and 11 the finale's particles and sound. Reordering the data changes what each step shows.
  t.require_min_size(&barObj::listofthings, kThings);
  t.require_element_has<engine::AnimController>(&barObj::listofthings, kToolAnimation);
  for (const std::size_t i : {kFinaleA, kFinaleB}) {
    t.require_element_has<engine::ParticleEmitter>(&barObj::listofthings, i);
    t.require_element_has<engine::AudioSource>(&barObj::listofthings, i);
  }
}

void barObj::Reset() {
  count = 0.0f;
  barflag = false;
  bar->set_fill_amount(0.0f);
}

void barObj::on_first_frame() {
  instance = this;
  barflag = false;
  Reset();
}

void barObj::on_frame() {
  // Growth first, so a bar that fills in this frame completes in it too.
  grow();
  if (bar->fill_amount() >= 1.0f) complete();
}

void barObj::grow() {
  engine::UiImage& image = *bar;
  // The limit is tested before the step, so the fill can pass it by one step: with waittime 2,
  // delta 0.25 and count 0.5, a fill of 0.5 still goes to 0.625 and then stops.
  if (!barflag || !(image.fill_amount() <= count)) return;
  image.set_fill_amount(image.fill_amount() + scenes::bar_step(waittime, engine().clock().delta()));
}

void barObj::switch_things(std::initializer_list<std::size_t> indices, bool active) {
  for (const std::size_t i : indices) listofthings.at(i).set_active(active);
}

void barObj::restart_tool_animation(const char* state) {
  scenes::restart_animation(listofthings.at(kToolAnimation).need<engine::AnimController>(), state);
}

void barObj::complete() {
  const int step = TriggerScriptValues::val;
  // At any other step a full bar changes nothing here. `step` keeps the old value to choose the
  // case below, while the shared counter has already moved on.
  if (step != 17 && step != 57 && step != 85 && step != 94) return;
  TriggerScriptValues::val = step + 1;
  barflag = false;
  log("Trigger Value =" + engine::fmt(TriggerScriptValues::val));
  TriggerScriptExtraValues::barflaghandle = false;
  switch (step) {
    case 17:
      switch_things({8, 0, 3}, false);
      switch_things({1, 2}, true);
      log("Tool False here");
      restart_tool_animation("mainanime0");
      // Without this the bar would stay full, and the next held step could complete with no
      // holding at all.
      Reset();
      for (engine::BoxCollider& soap : listofsoap) soap.set_enabled(true);
      break;
    case 57:
      switch_things({8, 0, 3, 1}, false);
      switch_things({4, 5}, true);
      log("Tool False here");
      restart_tool_animation("mainanime0");
      Reset();
      for (engine::BoxCollider& water : listofwater) water.set_enabled(true);
      break;
    case 85:
      switch_things({8, 0, 1, 2, 3, 4}, false);
      switch_things({5, 6}, true);
      log("Tool False here");
      restart_tool_animation("mainanime0");
      Reset();
      break;
    default:  // 94, the last held step
      // Hides every switchable thing; the finale's two objects lie outside that range and only
      // have their particles and sound played.
      switch_things({8, 0, 1, 2, 3, 4, 5, 6, 7}, false);
      for (const std::size_t i : {kFinaleA, kFinaleB}) {
        listofthings.at(i).need<engine::ParticleEmitter>().play();
        listofthings.at(i).need<engine::AudioSource>().play();
      }
      restart_tool_animation("mainanime1");
      log("Last Tool");
      Reset();
      break;
  }
}
