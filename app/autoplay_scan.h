#pragma once
// What the autoplay sees in a scene: the buttons a child may press and what
// each one does, the tools that can be picked up, the targets that still
// react, the guiding hands, and the points where a press reaches an object.
// Reading only: nothing here changes the scene.

#include <optional>
#include <string>
#include <vector>

#include "platform/object/math.h"

namespace engine {
class Component;
class Engine;
class SceneObject;
}  // namespace engine

namespace taxi::autoplay {

enum class ButtonRole {
  Accept,     // the consent panel's accept
  Refill,     // the empty fuel gauge's refill panel
  Claim,      // the coin bar
  Goodbye,    // the customer's button
  Choose,     // the car on show
  PageRight,  // the car selection's arrows
  PageLeft,
  Place,      // a place on the map
  Opening,    // the opening screen's play
  Next,       // a next button
  HoldFuel,   // the pump: held while the bar fills
  HoldDrive,  // drive right: held until the next stop
  CheckKey,   // a key of the adult check
  CheckClose, // the adult check's close button
};

struct ButtonView {
  engine::SceneObject* object = nullptr;
  ButtonRole role = ButtonRole::Next;
  std::string leads_to;  // the scene a next or opening button loads, when known
};

// Enabled buttons on active objects under a canvas that do one of the things
// above and nothing a child must not be sent to (links, quitting, sound off,
// going back).
std::vector<ButtonView> live_buttons(engine::Engine& engine);

struct ToolView {
  engine::SceneObject* object = nullptr;
  bool sideways = false;  // a DragScript2: follows the finger's x only
};

// The adult check when it is up: its question, its keys by the digit their
// label shows, its close button, and whether what it guards is something the
// autoplay does (the consent) or not (a link to a page).
struct CheckView {
  std::string question;
  std::vector<std::pair<int, engine::SceneObject*>> keys;
  engine::SceneObject* close = nullptr;
  bool wanted = false;
};
std::optional<CheckView> open_check(engine::Engine& engine);
// The digits a question asks for, in order, read from its words.
std::vector<int> digits_asked(const std::string& question);

// Objects with a live Drag or DragScript2 and an enabled BoxCollider.
std::vector<ToolView> live_tools(engine::Engine& engine);

enum class TargetRole {
  Counting,  // advances the step counter on contact
  Holding,   // lets the wash bar grow while the tool stays
  Other,     // reacts without counting
};

struct TargetView {
  engine::SceneObject* object = nullptr;
  engine::Component* component = nullptr;  // its TriggerScript or TriggerScriptExtra
  TargetRole role = TargetRole::Other;
  std::string wants;  // the tool's name, or its tag
  bool by_tag = false;
};

// Live TriggerScript and TriggerScriptExtra targets on active objects with an
// enabled BoxCollider that can match anything at all (their own name or tag
// is the one they compare).
std::vector<TargetView> live_targets(engine::Engine& engine);
bool target_is_live(const engine::Component& target);
// Targets whose box only the press of this tool switches on (its Drag's
// listofbc_true) and that take it.
std::vector<TargetView> woken_by_press(engine::SceneObject& tool);
bool accepts(const TargetView& target, const engine::SceneObject& tool);

// The world centre of the object's box collider (its position without one).
engine::Vec2 collider_center(const engine::SceneObject& object);
// A world point where a press goes to this object (its collider or its
// button rectangle), or nothing when it is covered or has neither.
std::optional<engine::Vec2> press_point(engine::Engine& engine, engine::SceneObject& object);

// World positions of the guiding hands on show ("ui/hand" sprites).
std::vector<engine::Vec2> visible_hands(const engine::Engine& engine);

float distance(const engine::Vec2& a, const engine::Vec2& b);

}  // namespace taxi::autoplay
