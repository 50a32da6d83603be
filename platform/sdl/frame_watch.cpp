/*
 * Boils each presented picture down to one hash, so that a change on screen can be logged without
 * keeping pixels. Presses reported between frames only set a flag. The per-frame call then
 * compares hashes, matches the flag with the pointer system's pressed object to name what was hit,
 * writes one line and clears the flag for the next frame.
 */
#include "platform/sdl/frame_watch.h"

#include <cstdlib>
#include <cstring>

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/frame_list.h"
#include "platform/view/camera.h"

namespace engine::sdl {

namespace {

// FNV-1a over the bytes of each value.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the value's raw bytes, so structs go in field by field to keep padding out, and text
  // goes through bytes() because a string object's own bytes hold a pointer.
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
};

}  // namespace

std::uint64_t picture_hash(Engine& engine) {
  Hash h;
  for (const DrawItem& item : frame_list(engine).items(engine)) {
    h.add(item.kind);
    h.add(item.art);
    h.add(item.quad.at.x), h.add(item.quad.at.y), h.add(item.quad.size.x), h.add(item.quad.size.y);
    h.add(item.quad.pivot.x), h.add(item.quad.pivot.y), h.add(item.quad.rotation);
    h.add(item.tint.r), h.add(item.tint.g), h.add(item.tint.b), h.add(item.tint.a);
    h.add(item.flip_x), h.add(item.fill.x), h.add(item.fill.y), h.add(item.sweep), h.add(item.text_size);
    h.bytes(item.text.data(), item.text.size());
    if (item.clip) h.add(item.clip->min.x), h.add(item.clip->min.y), h.add(item.clip->max.x), h.add(item.clip->max.y);
    for (const ParticleDot& d : item.dots) h.add(d.at.x), h.add(d.at.y), h.add(d.opacity);
  }
  if (const Camera* cam = Camera::main(engine)) {
    const Vec3 at = cam->object().world_position();
    h.add(at.x), h.add(at.y), h.add(cam->size);
  }
  return h.h;
}

std::unique_ptr<FrameWatch> FrameWatch::from_environment() {
  const char* path = std::getenv("TINYTAXI_FRAME_LOG");
  if (!path || !*path) return nullptr;
  std::FILE* f = std::fopen(path, "w");
  if (!f) return nullptr;
  return std::unique_ptr<FrameWatch>(new FrameWatch(f));
}

FrameWatch::~FrameWatch() { std::fclose(file_); }

void FrameWatch::frame(Engine& engine, bool presented, double ms) {
  bool changed = false;
  if (presented) {
    const std::uint64_t now = picture_hash(engine);
    // A frame not presented leaves shown_hash_ alone, so the next one presented is compared with
    // the last picture shown, however many were skipped between.
    changed = now != shown_hash_;
    shown_hash_ = now;
  }
  PointerSystem* pointer = engine.service<PointerSystem>();
  const SceneObject* pressed = pointer ? pointer->pressed_object() : nullptr;
  std::string press;
  auto name_of = [](const SceneObject* o) {
    return !o ? std::string("(nothing)") : o->name().empty() ? std::string("(unnamed)") : o->name();
  };
  // A press held over several frames is named once, since pressed_ keeps the object from the frame
  // before.
  if (pressed && pressed != pressed_) {
    press = " press " + name_of(pressed);
  } else if (window_press_ && pointer) {
    // Let go within the frame: what lies under the pointer took it.
    const Vec3 at = pointer->world_point(engine);
    press = " press " + name_of(pointer->hit_test(engine, {at.x, at.y}));
  }
  pressed_ = pressed;
  window_press_ = false;
  // press brings its own leading space, so a line without one ends right after the change mark.
  std::fprintf(file_, "%.1f %lld %s %s %s%s\n", ms, ++frames_, engine.scene_name().c_str(), presented ? "p" : "-",
               changed ? "c" : "-", press.c_str());
  std::fflush(file_);
}

}  // namespace engine::sdl
