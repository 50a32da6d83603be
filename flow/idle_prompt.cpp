/*
 * Measures quiet time from the last frame with a finger down and gives one prompt per quiet spell.
 * on_frame() handles a touch first, then a waiting hint, then a hand that is up, and only then a
 * new prompt. The hint has its own time window, apart from the hand's.
 */
#include "flow/idle_prompt.h"

#include "flow/adult_gate.h"
#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_button.h"

void IdlePrompt::describe(engine::TypeBuilder<IdlePrompt>& t) {
  t.field("wait", &IdlePrompt::wait);
  t.field("show", &IdlePrompt::show);
  t.field("hand", &IdlePrompt::hand);
  t.field("offset", &IdlePrompt::offset);
  t.field("listoftargets", &IdlePrompt::listoftargets);
  t.field("listofhands", &IdlePrompt::listofhands);
  t.field("hint", &IdlePrompt::hint);
}

// The first wait runs from creation, so a scene nobody touches gets its prompt too.
void IdlePrompt::on_created() { last_touch_ = engine().clock().time(); }

engine::SceneObject* IdlePrompt::next_target() const {
  for (std::size_t i = 0; i < listoftargets.size(); ++i) {
    engine::SceneObject* o = listoftargets.get(i);
    if (!o || !o->is_active_in_hierarchy() || o->get<AdultGate>()) continue;
    const auto* button = o->get<engine::UiButton>();
    const auto* drag = o->get<Drag>();
    const auto* slide = o->get<DragScript2>();
    // One live control is enough, and list order decides between several usable targets.
    if ((button && button->is_live()) || (drag && drag->is_live()) || (slide && slide->is_live())) return o;
  }
  return nullptr;
}

bool IdlePrompt::other_hand_shows() const {
  for (std::size_t i = 0; i < listofhands.size(); ++i) {
    const engine::SceneObject* o = listofhands.get(i);
    if (!o || o == hand.get() || !o->is_active_in_hierarchy()) continue;
    const auto* sprite = o->get<engine::SpriteRenderer>();
    // A hand without a sprite counts as showing whenever it is active; one with a sprite must be
    // live and not fully transparent.
    if (!sprite || (sprite->is_live() && sprite->color.a > 0.0f)) return true;
  }
  return false;
}

void IdlePrompt::say_hint_when_quiet() {
  if (hint_said_ || !hint) return;
  auto* voice = hint->get<engine::AudioSource>();
  if (!voice) return;
  const auto* audio = engine().service<engine::AudioSystem>();
  if (audio && audio->speaker()) return;  // one voice at a time: wait for it
  hint_said_ = true;
  voice->play();
}

void IdlePrompt::stop_hint() {
  auto* voice = hint ? hint->get<engine::AudioSource>() : nullptr;
  if (voice && voice->is_playing()) voice->stop();
}

void IdlePrompt::on_frame() {
  const double now = engine().clock().time();
  if (engine::pointer(engine()).is_down()) {
    last_touch_ = now;
    prompted_ = false;
    // Closes the hint's window, so a hint still waiting for another voice is dropped as well.
    hint_until_ = -1.0;
    stop_hint();
    if (shown_at_ >= 0.0 && hand) hand->set_active(false);
    shown_at_ = -1.0;
    return;
  }
  // Tried before the hand's branch, which returns early; otherwise a held-back hint could not
  // start while the hand is up.
  if (now < hint_until_) say_hint_when_quiet();
  if (shown_at_ >= 0.0) {
    // The hand also goes early if one of the scene's own appears.
    if (now - shown_at_ + engine::Clock::kEpsilon >= show || other_hand_shows()) {
      if (hand) hand->set_active(false);
      shown_at_ = -1.0;
    }
    return;
  }
  // Last touched at 5 seconds, the default wait prompts at 25 and the hand leaves at 28. Without a
  // hand set there is no hint either.
  if (prompted_ || !hand || now - last_touch_ + engine::Clock::kEpsilon < wait) return;
  prompted_ = true;  // one prompt a quiet spell, even when nothing could be shown
  // A hand prompts now, the scene's own or the idle one: the hint goes with it.
  const bool own_hand = other_hand_shows();
  engine::SceneObject* target = own_hand ? nullptr : next_target();
  if (!own_hand && !target) return;
  if (target) {
    const engine::Vec3 at = target->world_position();
    // Only x and y follow the target; the hand keeps its own depth.
    hand->set_world_position({at.x + offset.x, at.y + offset.y, hand->world_position().z});
    hand->set_active(true);
    shown_at_ = now;
  }
  hint_said_ = false;
  hint_until_ = now + show;
  say_hint_when_quiet();
}
