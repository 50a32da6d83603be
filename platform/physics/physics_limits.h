#pragma once
// What Box2D simulates, in metres: shapes from a couple of centimetres to
// some hundreds of metres, placed within a few kilometres of the origin,
// wheels turning at most a hundred times a second. Scene data beyond these
// is refused where it is loaded; its far larger numbers end in Box2D's own
// assertions (a zero inertia, a degenerate simplex), which stop the game.

#include "platform/object/component_type.h"

namespace engine {

inline constexpr float kMinShapeSize = 0.02f;
inline constexpr float kMaxShapeSize = 500.0f;
inline constexpr float kMaxPlace = 5000.0f;
inline constexpr float kMaxMotorSpeed = 36000.0f;  // degrees per second
// A shape a chain of scales carries past this is left out at run time.
inline constexpr float kMaxWorldExtent = 100000.0f;

inline constexpr FieldRange kShapeSize{kMinShapeSize, kMaxShapeSize};
// 0: the radius of the sprite on the same object.
inline constexpr FieldRange kShapeRadius{kMinShapeSize / 2, kMaxShapeSize / 2, true};
// A shape's own points, around its object.
inline constexpr FieldRange kShapePoint{-kMaxShapeSize, kMaxShapeSize};
// Offsets, centres and anchors from the object.
inline constexpr FieldRange kPlace{-kMaxPlace, kMaxPlace};
inline constexpr FieldRange kMotorSpeed{-kMaxMotorSpeed, kMaxMotorSpeed};
// Box2D mixes two frictions by their square root: a negative one is no number.
inline constexpr FieldRange kFriction{0.0f, 100.0f};
// Above 1 a bounce gives back more than it took.
inline constexpr FieldRange kBounciness{0.0f, 1.0f};
// Per second: far more holds a body (a wheel) where it is for good.
inline constexpr FieldRange kDamping{0.0f, 1000.0f};

}  // namespace engine
