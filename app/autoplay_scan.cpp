/*
 * Reads the running scene for the autoplay: which buttons, tools, targets, guiding hands and adult
 * check are there at this moment, and where a finger must land to hit an object. Buttons are
 * recognised by the calls wired to them, matched against a fixed table, and tools and targets by
 * their live components and enabled boxes. Nothing is kept between calls, so each answer describes
 * the scene as it is and the object pointers in it last no longer than those objects. The scan
 * presses nothing itself; the caller picks from the views, then asks for a press point, which may
 * be refused when something covers the object.
 */
#include "app/autoplay_scan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "flow/adult_check.h"
#include "flow/adult_gate.h"
#include "flow/nxtbtn.h"
#include "flow/splash.h"
#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/guiding_hand.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace taxi::autoplay {

namespace {

// Component and action must both match. Adding a row is enough to make a button with that call
// visible to the autoplay, but the order of decisions in decide() still settles when it is
// pressed.
struct KnownCall {
  const char* component;
  const char* action;
  ButtonRole role;
};

// What the autoplay presses, by the call a button makes.
constexpr std::array<KnownCall, 14> kKnown{{
    {"PolicyControl", "btn_accept", ButtonRole::Accept},
    {"PetrolBarController", "panel_fun", ButtonRole::Refill},
    {"CoinBar", "claimbtn_fun", ButtonRole::Claim},
    {"CharHandle", "charbtn_fun", ButtonRole::Goodbye},
    {"SelectionScene", "carbtn_fun", ButtonRole::Choose},
    {"SelectionScene", "btnright_fun", ButtonRole::PageRight},
    {"SelectionScene", "btnleft_fun", ButtonRole::PageLeft},
    {"GameSelection", "btn_fun", ButtonRole::Place},
    {"splash", "nxt_fun", ButtonRole::Opening},
    {"nxtbtn", "nxt_btn", ButtonRole::Next},
    {"LoadingManager", "ShowLoading", ButtonRole::Next},
    {"LoadingManager", "PlayMenu", ButtonRole::Next},
    {"Scene1", "fueldown_fun", ButtonRole::HoldFuel},
    {"GameScene", "moveRight_fun", ButtonRole::HoldDrive},
}};

// Never pressed, whatever else the button does: leaving the game or the
// journey, the parents' links, the sound switch.
bool forbidden(const engine::ActionCall& call) {
  // Apart from the parents' corner, the action name alone decides, whichever component it is sent
  // to.
  const std::string& a = call.action;
  // The parents' corner is no part of a child's journey: its check is closed.
  if (call.component == "ParentsCorner") return true;
  // Link is looked for anywhere in the name and with a capital L.
  return a == "ExitApplication" || a == "MoreGames" || a == "SoundOff" || a == "SoundOn" || a == "back_btn" ||
         a == "back_fun" || a.find("Link") != std::string::npos;
}

// Follows the call's own way of finding its object: a wired target first, then a search by name
// among active objects, and last the button itself. The result may be null, so callers check it.
engine::SceneObject* receiver(engine::Engine& engine, const engine::ActionCall& call, engine::SceneObject& caller) {
  if (call.target.is_set()) return call.target.get();
  if (!call.find_name.empty()) return engine.find_active(call.find_name);
  return &caller;
}

// The scene the call would open, or an empty string if that cannot be told. decide() accepts an
// empty destination only in its second pass, after any button known to lead to the expected scene.
std::string leads_to(engine::Engine& engine, const engine::ActionCall& call, engine::SceneObject& caller) {
  engine::SceneObject* r = receiver(engine, call, caller);
  if (!r) return {};
  if (call.component == "nxtbtn") {
    if (const auto* n = r->get<nxtbtn>()) return n->scene_name;
  } else if (call.component == "splash") {
    if (const auto* s = r->get<splash>()) return s->name;
  } else if (call.component == "LoadingManager") {
    return "Garage";  // the home screen, where the loading manager always leads
  }
  return {};
}

// What a call does once any adult check before it is passed: a gate's
// question stands for the calls it makes when solved.
std::vector<engine::ActionCall> behind_gate(engine::Engine& engine, const engine::ActionCall& call,
                                            engine::SceneObject& caller) {
  // Any other call stands for itself. A gate that cannot be found gives no calls, so its button
  // gets no role from it.
  if (call.component != "AdultGate" || call.action != "ask_fun") return {call};
  engine::SceneObject* r = receiver(engine, call, caller);
  const AdultGate* gate = r ? r->get<AdultGate>() : nullptr;
  if (!gate) return {};
  return gate->on_solved;
}

const engine::BoxCollider* enabled_box(const engine::SceneObject& o) {
  const auto* box = o.get<engine::BoxCollider>();
  return box && box->is_enabled() ? box : nullptr;
}

}  // namespace

// A button must be active, live, and laid out on a canvas. One without a known call is left out,
// so the caller never sees a button it has no role for.
std::vector<ButtonView> live_buttons(engine::Engine& engine) {
  std::vector<ButtonView> out;
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    const auto* button = o->get<engine::UiButton>();
    if (!button || !button->is_live() || !o->has<engine::UiRect>() || !engine::canvas_of(*o)) continue;
    std::optional<ButtonView> found;
    bool refused = false;
    // Both lists are read to the end even after a role is found, because a forbidden call further
    // on must still rule the button out.
    for (const auto* list : {&button->on_click, &button->on_press}) {
      std::vector<engine::ActionCall> calls;
      for (const engine::ActionCall& call : *list) {
        for (engine::ActionCall& c : behind_gate(engine, call, *o)) calls.push_back(std::move(c));
      }
      const bool pressed = list == &button->on_press;
      for (const engine::ActionCall& call : calls) {
        if (forbidden(call)) refused = true;
        for (const KnownCall& k : kKnown) {
          // The first known call settles the role; later ones are ignored.
          if (found || call.component != k.component || call.action != k.action) continue;
          // The held controls answer their press; the others a whole tap.
          const bool held = k.role == ButtonRole::HoldFuel || k.role == ButtonRole::HoldDrive;
          // A holding call counts only in on_press and a tapping call only in on_click.
          // fueldown_fun wired to on_click, for instance, gives no role.
          if (held != pressed) continue;
          found = ButtonView{o.get(), k.role, leads_to(engine, call, *o)};
        }
      }
    }
    // One forbidden call refuses the whole button, whatever its other calls are, since pressing it
    // would set them all off.
    if (found && !refused) out.push_back(*found);
  }
  return out;
}

// Describes the first open check that has a question, with the close button and number keys below
// its panel. No value means none is open, and decide() goes on to the scene itself.
std::optional<CheckView> open_check(engine::Engine& engine) {
  for (AdultCheck* check : engine.components_of<AdultCheck>()) {
    if (!check->is_live() || !check->is_open() || !check->question) continue;
    CheckView view;
    view.question = check->question->text;
    if (const auto* gate = dynamic_cast<const AdultGate*>(check->asking())) {
      // none_of is true for an empty list, so emptiness is tested apart: a gate that would do
      // nothing is not worth solving. A single forbidden call behind it also makes it unwanted,
      // and work_check then closes it.
      view.wanted = !gate->on_solved.empty() &&
                    std::none_of(gate->on_solved.begin(), gate->on_solved.end(), forbidden);
    }
    const engine::SceneObject& panel = check->object();
    for (const auto& o : engine.objects()) {
      if (!o->is_active_in_hierarchy() || o.get() == &panel) continue;
      bool inside = false;
      // Climbs the parents, so keys nested at any depth below the panel are found, while buttons
      // elsewhere in the scene are left alone.
      for (const engine::SceneObject* p = o->parent(); p && !inside; p = p->parent()) inside = p == &panel;
      const auto* button = o->get<engine::UiButton>();
      if (!inside || !button || !button->is_live()) continue;
      for (const engine::ActionCall& call : button->on_click) {
        if (call.component != "AdultCheck") continue;
        if (call.action == "close_fun") view.close = o.get();
        if (call.action != "key_fun") continue;
        // A parent reads the key's label, not its wiring.
        for (engine::SceneObject* child : o->children()) {
          const auto* label = child->get<engine::UiText>();
          // Only a label of exactly one digit makes a key; "10" or a word does not.
          if (label && label->text.size() == 1 && label->text[0] >= '0' && label->text[0] <= '9') {
            view.keys.emplace_back(label->text[0] - '0', o.get());
          }
        }
      }
    }
    return view;
  }
  return std::nullopt;
}

// Splits the question into words, ignoring case, and keeps those that are digit words, in the
// order asked. Whole words are compared: if digit_word(1) is "one", then "someone" gives nothing.
// Repeated digits are kept, as each must be typed.
std::vector<int> digits_asked(const std::string& question) {
  std::vector<int> out;
  std::string word;
  auto end_word = [&] {
    for (int d = 0; d <= 9 && !word.empty(); ++d) {
      if (word == digit_word(d)) out.push_back(d);
    }
    word.clear();
  };
  for (const char c : question) {
    if (c >= 'a' && c <= 'z') {
      word += c;
    } else if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c - 'A' + 'a');
    } else {
      end_word();
    }
  }
  // The question may end in a letter, and its last word would otherwise be lost.
  end_word();
  return out;
}

// A tool needs an enabled box as well as a live drag component. An object with both kinds live is
// listed once, as a Drag; the flag is true only for a DragScript2.
std::vector<ToolView> live_tools(engine::Engine& engine) {
  std::vector<ToolView> out;
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy() || !enabled_box(*o)) continue;
    const auto* drag = o->get<Drag>();
    const auto* side = o->get<DragScript2>();
    if (drag && drag->is_live()) {
      out.push_back({o.get(), false});
    } else if (side && side->is_live()) {
      out.push_back({o.get(), true});
    }
  }
  return out;
}

// Asks again about a target found earlier, since its component, object or box may have been
// switched off since then.
bool target_is_live(const engine::Component& target) {
  const engine::SceneObject& o = target.object();
  return !target.is_gone() && target.is_live() && o.is_active_in_hierarchy() && enabled_box(o) != nullptr;
}

namespace {

// Lists each live target component on one object whose own side of the contact rule holds; an
// object can carry several. The box is not looked at here, because woken_by_press needs targets
// whose box is still off.
void targets_on(engine::SceneObject& o, std::vector<TargetView>& out) {
  for (TriggerScript* t : o.get_all<TriggerScript>()) {
    if (!t->is_live()) continue;
    if (!t->own_side_matches()) continue;
    // A count of 1 or more makes it a Counting target. Any mode but ptp marks child_name as a tag
    // rather than an object's name.
    out.push_back({&o, t, t->count >= 1 ? TargetRole::Counting : TargetRole::Other, t->child_name,
                   t->triggermode != TriggerMode::ptp});
  }
  for (TriggerScriptExtra* t : o.get_all<TriggerScriptExtra>()) {
    if (!t->is_live() || !t->own_side_matches()) continue;
    out.push_back({&o, t, t->barflag ? TargetRole::Holding : TargetRole::Other, t->child_name, false});
  }
}

}  // namespace

std::vector<TargetView> live_targets(engine::Engine& engine) {
  std::vector<TargetView> out;
  for (const auto& o : engine.objects()) {
    if (o->is_active_in_hierarchy() && enabled_box(*o)) targets_on(*o, out);
  }
  return out;
}

// Targets whose boxes are still off but stand in the tool's listofbc_true, and which accept this
// tool. live_targets cannot show them, so without this a tool might seem to have nowhere to go
// until it is picked up.
std::vector<TargetView> woken_by_press(engine::SceneObject& tool) {
  std::vector<TargetView> out;
  const auto* drag = tool.get<Drag>();
  if (!drag || !drag->is_live()) return out;
  for (std::size_t i = 0; i < drag->listofbc_true.size(); ++i) {
    const engine::BoxCollider* box = drag->listofbc_true.get(i);
    // A box already on is left to live_targets, and one on an inactive object could not be reached
    // even when switched on.
    if (!box || box->is_enabled() || !box->object().is_active_in_hierarchy()) continue;
    std::vector<TargetView> found;
    targets_on(box->object(), found);
    for (const TargetView& t : found) {
      if (accepts(t, tool)) out.push_back(t);
    }
  }
  return out;
}

bool accepts(const TargetView& target, const engine::SceneObject& tool) {
  // An object can be tool and target at once, and must not be dragged onto itself.
  if (&tool == target.object) return false;
  // The target's own contact rule decides, as it will when the tool enters.
  if (const auto* t = dynamic_cast<const TriggerScript*>(target.component)) return t->matches(tool);
  if (const auto* t = dynamic_cast<const TriggerScriptExtra*>(target.component)) return t->matches(tool);
  return false;
}

// The middle of the box, which may lie away from the object's own origin; the box centre is local,
// so the world matrix is applied. Without a box the object's position stands in.
engine::Vec2 collider_center(const engine::SceneObject& object) {
  const auto* box = object.get<engine::BoxCollider>();
  const engine::Vec3 c = box ? object.world_matrix().apply(box->center) : object.world_position();
  return {c.x, c.y};
}

// Finds a point where a press would really reach the object, or none if it has no area or is
// covered at all 25 points tried. The caller must treat none as "not now", since whatever covers
// the object may go away.
std::optional<engine::Vec2> press_point(engine::Engine& engine, engine::SceneObject& object) {
  // The centre first, then a grid over the inner part of the hit area.
  std::array<engine::Vec2, 4> corners;
  // A rectangle on a canvas comes before a box. Both ways fill the corners in the same order,
  // bottom left, bottom right, top right, top left, which at() relies on.
  if (const auto* rect = object.get<engine::UiRect>(); rect && engine::canvas_of(object)) {
    const engine::UiWorldRect r = engine::ui_world_rect(*rect);
    corners = r.corners;
  } else if (const auto* box = object.get<engine::BoxCollider>()) {
    const engine::Affine m = object.world_matrix();
    const float hx = box->size.x * 0.5f, hy = box->size.y * 0.5f;
    const engine::Vec3 c = box->center;
    const engine::Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (std::size_t i = 0; i < 4; ++i) {
      // Corners are turned into world points one by one, so a rotated or scaled box is followed
      // rather than its upright outline.
      const engine::Vec3 w = m.apply({c.x + local[i].x, c.y + local[i].y, c.z});
      corners[i] = {w.x, w.y};
    }
  } else {
    return std::nullopt;
  }
  auto at = [&](float u, float v) {  // u, v in 0..1 across the rectangle
    // Goes along the bottom and top edges by u, then between those two points by v. For corners
    // (0,0), (10,0), (10,4), (0,4), u 0.3 and v 0.5 give (3, 2).
    const engine::Vec2 bottom{corners[0].x + (corners[1].x - corners[0].x) * u,
                              corners[0].y + (corners[1].y - corners[0].y) * u};
    const engine::Vec2 top{corners[3].x + (corners[2].x - corners[3].x) * u,
                           corners[3].y + (corners[2].y - corners[3].y) * u};
    return engine::Vec2{bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v};
  };
  engine::PointerSystem& pointer = engine::pointer(engine);
  // The middle comes first in both directions. The outermost values stay 15% inside the edges,
  // which leaves some room for a press that lands off its aim.
  constexpr float kGrid[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
  for (const float v : kGrid) {
    for (const float u : kGrid) {
      const engine::Vec2 p = at(u, v);
      // The pointer's own hit test decides, so anything lying on top rules this point out and the
      // next is tried.
      if (pointer.hit_test(engine, p) == &object) return p;
    }
  }
  return std::nullopt;
}

std::vector<engine::Vec2> visible_hands(const engine::Engine& engine) {
  std::vector<engine::Vec2> out;
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    const auto* s = o->get<engine::SpriteRenderer>();
    // A hand faded to zero alpha is still active in the scene but shows nothing, so it is not
    // counted.
    if (!s || !s->is_live() || !engine::is_guiding_hand(s->sprite) || s->color.a <= 0.0f) continue;
    const engine::Vec3 p = o->world_position();
    out.push_back({p.x, p.y});
  }
  return out;
}

// Straight-line distance in the plane, in whatever unit the two points share.
float distance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace taxi::autoplay
