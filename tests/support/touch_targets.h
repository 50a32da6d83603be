#pragma once
// Where the things a child touches lie on the 1920x1080 picture (the safe frame
// of every screen shape, whose reference pixels the sizes are measured in),
// measured the
// way the game places and hits them: a button's UiRect through its canvas, a
// tool's box collider through its object, both through the main camera; and
// what is drawn in front of each, by the draw order and by the pointer's hit
// test. Grown-ups' controls are told apart, each with its reason.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/math.h"

struct SDL_Surface;

namespace engine {
class Camera;
class Engine;
class SceneObject;
}  // namespace engine

namespace taxi_test {

// Reference pixels, origin at the picture's bottom left.
struct PixelRect {
  float left = 0, bottom = 0, width = 0, height = 0;
  float right() const { return left + width; }
  float top() const { return bottom + height; }
  bool overlaps(const PixelRect& o) const {
    return left < o.right() && o.left < right() && bottom < o.top() && o.bottom < top();
  }
};
PixelRect pixel_rect(const engine::Camera& cam, const engine::Vec2& world_min, const engine::Vec2& world_max);
// The whole screen in the frame's reference pixels: the frame itself at 16:9,
// taller at 4:3 and 16:10, wider at 20:9 and 21:9 (platform/view/screen_area.h).
PixelRect screen_rect(const engine::Engine& e);

struct TouchTarget {
  const engine::SceneObject* object = nullptr;
  PixelRect rect;       // what takes the press
  PixelRect in_view;    // the part of it inside the scroll views it sits in
  bool in_sight = true;  // false when a scroll view holds it wholly out of sight
  std::string parent_reason;  // why it is a grown-up's control; empty for a child's
};

// Why the object is a grown-up's control (an AdultGate on it, or the list in
// touch_targets.cpp), or empty.
std::string parent_control_reason(const engine::SceneObject& o);

// Every live button with actions and every live tool with a live box collider.
std::vector<TouchTarget> touch_targets(engine::Engine& e);

// Something over or under a target: drawn in front of part of its rectangle,
// taking the presses there, or (for a button) a picture of the scene it is
// drawn over, other than the background and what holds the button; a card
// that opens over the scene on purpose (the list in touch_targets.cpp) may
// lie over anything.
struct Cover {
  const engine::SceneObject* item = nullptr;
  float drawn = 0;  // fraction of the rectangle it is drawn over
  float taken = 0;  // fraction of the rectangle where a press goes to it
  float under = 0;  // fraction of the rectangle it lies under
};

// What lies over and under one target.
struct Covers {
  std::vector<Cover> items;  // by name
  float reached = 0;         // fraction of the rectangle where a press goes to the target
  // One item in front is drawn over the whole target and no press reaches
  // it (a grown-ups' check up over the scene): out of reach, not covered.
  bool hidden() const;
};

// Looks at what lies in front of targets; keeps the pictures it reads.
class CoverCheck {
 public:
  CoverCheck();
  ~CoverCheck();
  CoverCheck(const CoverCheck&) = delete;
  CoverCheck& operator=(const CoverCheck&) = delete;

  // Items drawn in front of the target by the draw order, or taking presses
  // in its rectangle, apart from its own parts, the guiding hands and the
  // tool the finger holds; for a button also the scene's pictures behind it.
  // Sampled on a grid of `step` pixels.
  Covers covers(engine::Engine& e, const TouchTarget& target, float step = 6.0f);
  // The fraction of `under`'s picture that `over`'s picture is drawn on (0
  // when either is not drawn), sampled on a grid of `step` pixels.
  float picture_covered(engine::Engine& e, const engine::SceneObject& under, const engine::SceneObject& over,
                        float step = 3.0f);
  // The box around what the object and its children show of their pictures
  // (where they are not see-through), sampled every `step` pixels; empty
  // when nothing shows.
  PixelRect seen_rect(engine::Engine& e, const engine::SceneObject& o, float step = 2.0f);

 private:
  // Opacity (0..1) of the sprite's picture at (u, v), fractions from its top left.
  float alpha_at(const std::string& sprite, float u, float v);

  struct Picture;
  std::map<std::string, std::unique_ptr<Picture>> pictures_;
};

}  // namespace taxi_test
