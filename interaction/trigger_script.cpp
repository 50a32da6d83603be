/*
 * Runs a configured bundle of effects when the right object enters this target's trigger volume. A
 * contact passes through matches, and only then does trigger_fun walk the lists in a fixed order,
 * calling praise and add_money on the way and starting the wait_fun routine when the step ends the
 * scene. The step counter, the praise index and the wash bar values are shared by the run, so one
 * target's entry affects what the next one finds. A StepFailure thrown midway leaves the earlier
 * effects in place and skips the later ones, the counter included.
 */
#include "interaction/trigger_script.h"

#include <charconv>
#include <limits>

#include "interaction/contact_check.h"
#include "interaction/drag_support.h"
#include "platform/object/engine.h"
#include "platform/object/log.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_text.h"
#include "shared/run_values.h"

namespace {
constexpr float kContentShrink = 150.0f;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A decimal 32-bit integer with an optional sign and surrounding blanks, and
// nothing else.
std::optional<std::int32_t> parse_int32(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  // std::from_chars takes a leading minus but not a plus, so the plus goes first: " +12 " ends up
  // as 12.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing characters leave end short of the text's end ("12a" stops at the a), and a number too
  // large for 32 bits sets ec; both give nullopt.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

// Binds the scene data's keys to the fields, then registers the checks that keep trigger_fun from
// failing on incomplete data.
void TriggerScript::describe(engine::TypeBuilder<TriggerScript>& t) {
  t.enum_field("triggermode", &TriggerScript::triggermode, trigger_mode_names());
  t.field("parent_name", &TriggerScript::parent_name);
  t.field("child_name", &TriggerScript::child_name);
  t.field("listofbc_false", &TriggerScript::listofbc_false);
  t.field("listofdrag_false", &TriggerScript::listofdrag_false);
  t.field("listofanimator_true", &TriggerScript::listofanimator_true);
  t.field("listofbc_true", &TriggerScript::listofbc_true);
  t.field("listofbc_destroy", &TriggerScript::listofbc_destroy);
  t.field("listofsort_nor", &TriggerScript::listofsort_nor);
  t.field("listofRebind_anime", &TriggerScript::listofRebind_anime);
  t.field("anime_name", &TriggerScript::anime_name);
  t.field("obj_false", &TriggerScript::obj_false);
  t.field("obj_true", &TriggerScript::obj_true);
  t.field("obj_destroy", &TriggerScript::obj_destroy);
  t.field("listofbtn_false", &TriggerScript::listofbtn_false);
  t.field("listofbtn_true", &TriggerScript::listofbtn_true);
  t.field("listofhand_false", &TriggerScript::listofhand_false);
  t.field("listofhand_true", &TriggerScript::listofhand_true);
  t.field("listofalpha_sp", &TriggerScript::listofalpha_sp);
  t.field("listofScale_Stop", &TriggerScript::listofScale_Stop);
  t.field("listofpart", &TriggerScript::listofpart);
  t.field("listofparticle_stop", &TriggerScript::listofparticle_stop);
  t.field("listofaudio", &TriggerScript::listofaudio);
  t.field("listofaudio_appre", &TriggerScript::listofaudio_appre);
  t.field("count", &TriggerScript::count);
  t.field("money_val", &TriggerScript::money_val);
  t.field("scale_false", &TriggerScript::scale_false);
  t.field("move_next", &TriggerScript::move_next);
  t.field("obj_move2", &TriggerScript::obj_move2);
  t.field("preference_bool", &TriggerScript::preference_bool);
  t.field("move_obj", &TriggerScript::move_obj);
  t.field("machine_txt", &TriggerScript::machine_txt);
  t.field("pos", &TriggerScript::pos);
  t.field("nxt_particle", &TriggerScript::nxt_particle);
  t.field("scene_name", &TriggerScript::scene_name);
  t.field("preference_name", &TriggerScript::preference_name);
  t.field("spmask", &TriggerScript::spmask);
  t.field("rect", &TriggerScript::rect);
  t.field("content", &TriggerScript::content);
  t.field("barflag", &TriggerScript::barflag);
  t.field("waittime", &TriggerScript::waittime);

  t.require_on_own_object<engine::BoxCollider>("a target");
  // trigger_fun fetches these renderers with need and has no branch for an object without one.
  t.require_each_has<engine::SpriteRenderer>(&TriggerScript::listofsort_nor);
  // machine_txt is optional, so a null reference passes; one that is set must carry the UiText
  // that add_money reads and writes.
  t.require([](const TriggerScript& s, engine::CheckReport& r) {
    const engine::SceneObject* txt = s.machine_txt.get();
    if (txt && !txt->has<engine::UiText>()) r.fail("machine_txt", "'" + txt->data_id() + "' needs a UiText");
    if (s.preference_bool && s.preference_name.empty()) r.fail("preference_name", "must be set when preference_bool is");
  });
  // These sides must stay in step with own_side_matches and matches: ptp gives name and name, ptt
  // name and tag, ttt tag and tag.
  t.require([](const TriggerScript& s, engine::CheckReport& r) {
    using interaction::ContactSide;
    const ContactSide own = s.triggermode == TriggerMode::ttt ? ContactSide::tag : ContactSide::name;
    const ContactSide other = s.triggermode == TriggerMode::ptp ? ContactSide::name : ContactSide::tag;
    interaction::require_contact_sides(s.object(), own, s.parent_name, other, s.child_name, r);
  });
  // The condition is the one under which trigger_fun starts the finale, so a scene_name left over
  // on a target without move_next is not required to exist.
  t.require_scene(&TriggerScript::scene_name, [](const TriggerScript& s) { return s.move_next && !s.scene_name.empty(); });
}

// Only ttt compares the tag here; ptp and ptt both compare the name.
bool TriggerScript::own_side_matches() const {
  const engine::SceneObject& self = object();
  return triggermode == TriggerMode::ttt ? self.tag() == parent_name : self.name() == parent_name;
}

// The entering side goes by name only in ptp, so ptt and ttt share the tag comparison.
bool TriggerScript::matches(const engine::SceneObject& other) const {
  if (!own_side_matches()) return false;
  return triggermode == TriggerMode::ptp ? other.name() == child_name : other.tag() == child_name;
}

// Only the idle-tween step needs the two named objects: it looks them up itself.
void TriggerScript::on_trigger_entered(engine::SceneObject& other) {
  if (!matches(other)) return;
  trigger_fun(nullptr, nullptr);
}

// The order is part of the behaviour: an object or component named in several lists ends in the
// state given by the last step that touches it.
void TriggerScript::trigger_fun(engine::SceneObject* parent, engine::SceneObject* child) {
  // The limit accumulates: with waittime 2.5, two matching entries add 5 to the shared count.
  if (barflag) {
    barObjValues::barflag = true;
    barObjValues::count += waittime;
  }
  for (auto& p : listofpart) p.play();
  // An object without a box collider is passed over.
  for (auto& o : listofbc_false) {
    if (auto* box = o.get<engine::BoxCollider>()) box->set_enabled(false);
  }
  for (auto& d : listofdrag_false) d.object().remove(d);
  for (auto& o : listofsort_nor) {
    o.need<engine::SpriteRenderer>().sorting_layer = "Default";
  }
  auto& tweens = engine::tweens(engine());
  for (auto& o : listofScale_Stop) tweens.pause_all(o);
  // The parent is handled completely before the child is checked, so a missing child fails the
  // step with the parent's tweens already paused. Objects passed in by the caller are used as
  // given, without a lookup.
  if (scale_false) {
    if (!parent) parent = engine().find_active(parent_name);
    if (!child) child = engine().find_active(child_name);
    if (!parent) throw engine::StepFailure("no active object named '" + parent_name + "' (parent_name)");
    if (interaction::has_idle_tween(*parent)) tweens.pause_all(*parent);
    if (!child) throw engine::StepFailure("no active object named '" + child_name + "' (child_name)");
    if (interaction::has_idle_tween(*child)) tweens.pause_all(*child);
  }
  for (auto& b : listofbtn_false) b.set_enabled(false);
  for (auto& b : listofbtn_true) b.set_enabled(true);
  for (auto& a : listofaudio) a.play();
  praise();
  // A controller that is enabled again resumes where it was, so the rebind is what makes the
  // animation start from its default state at time 0.
  for (auto& a : listofanimator_true) {
    a.rebind();
    a.set_enabled(true);
  }
  for (auto& s : listofalpha_sp) {
    s.set_enabled(true);
    // White replaces the whole colour, so a tint is lost along with any transparency.
    s.color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  for (auto& b : listofbc_true) b.set_enabled(true);
  if (spmask) spmask->set_enabled(true);
  for (auto& o : listofbc_destroy) {
    if (auto* box = o.get<engine::BoxCollider>()) o.remove(*box);
  }
  for (auto& h : listofhand_false) h.set_enabled(false);
  for (auto& h : listofhand_true) h.set_enabled(true);
  if (preference_bool) engine().settings().set_int(preference_name, 1);
  for (auto& p : listofparticle_stop) p.stop();
  // The rebind comes before play because an unknown anime_name leaves the current state running,
  // which is then the default state from its start.
  for (auto& a : listofRebind_anime) {
    a.rebind();
    a.play(anime_name);
    a.set_enabled(true);
  }
  // A failure in here stops the bundle before the finale, the shown and hidden objects and the
  // counter.
  add_money();
  if (move_next) {
    // The reset precedes the count step at the end, so with count at 1 or more this same entry
    // leaves val at 1. Without a scene_name the reset is all that move_next does.
    val = 0;
    if (!scene_name.empty()) {
      start_routine(wait_fun());
      engine().expect_scene(scene_name);
    }
  }
  // pos has only x and y; z is set to 0 whatever it was before, and the position is relative to
  // the parent object.
  if (obj_move2 && move_obj) move_obj->set_local_position({pos.x, pos.y, 0.0f});
  if (rect) {
    // The height is taken from the current size, so each run of the bundle shortens content again:
    // 900 becomes 750, then 600.
    if (content) content->set_size({content->size.x, content->size.y - kContentShrink});
    rect->set_enabled(true);
  }
  // Showing comes before hiding, so an object in both lists ends up inactive.
  for (auto& o : obj_true) o.set_active(true);
  for (auto& o : obj_false) o.set_active(false);
  for (auto& o : obj_destroy) engine().destroy(o);
  // count is only a switch: 5 advances val by one, just as 1 does. The limit is tested before the
  // increment because signed overflow is undefined in C++.
  if (count >= 1) {
    if (val == std::numeric_limits<std::int32_t>::max()) throw engine::StepFailure("the step counter is at its largest value");
    ++val;
    log("count= " + engine::fmt(val));
  }
}

// Plays one entry and moves the shared index on. With three sounds the indices 0, 1 and 2 play in
// turn and leave 3, which is out of range and starts again at 0. An index left by a target with a
// longer list wraps the same way here, and an empty list leaves the index alone.
void TriggerScript::praise() {
  const std::size_t n = listofaudio_appre.size();
  if (n == 0) return;
  if (audiovalue >= 0 && static_cast<std::size_t>(audiovalue) < n) {
    log("Audio count=" + engine::fmt(audiovalue));
  } else {
    audiovalue = 0;
  }
  listofaudio_appre.at(static_cast<std::size_t>(audiovalue)).play();
  ++audiovalue;
}

// The displayed text is itself the stored amount: "100" with money_val 50 becomes "150". With
// money_val 0 the text is not parsed, so it may then hold something other than a number.
void TriggerScript::add_money() {
  if (!machine_txt || money_val == 0) return;
  auto& txt = machine_txt->need<engine::UiText>();
  const auto shown = parse_int32(txt.text);
  if (!shown) throw engine::StepFailure("machine_txt text '" + txt.text + "' is not a decimal 32-bit integer");
  // Adding in 64 bits lets the range test see the true sum: 2147483647 + 1 fails the step instead
  // of overflowing, and the text keeps its old value.
  const long long sum = static_cast<long long>(*shown) + money_val;
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min()) {
    throw engine::StepFailure("machine_txt " + txt.text + " + money_val " + engine::fmt(money_val) +
                              " does not fit a 32-bit integer");
  }
  log("money= " + engine::fmt(sum));
  txt.text = engine::fmt(sum);
}

// Spans about two seconds, one before the effects and one after them. The fields are read when the
// routine reaches them, so scene_name counts as it stands at the end.
engine::Routine TriggerScript::wait_fun() {
  co_await engine::wait_seconds(1);
  if (engine::SceneObject* snd = engine().find_active("partsnd")) {
    snd->need<engine::AudioSource>().play();
  }
  // An active object named "finalpart" takes precedence; nxt_particle plays only when there is
  // none, and with neither the finale goes on without particles.
  if (engine::SceneObject* part = engine().find_active("finalpart")) {
    part->need<engine::ParticleEmitter>().play();
  } else if (nxt_particle) {
    nxt_particle->play();
  }
  co_await engine::wait_seconds(1);
  engine().load_scene(scene_name);
}
