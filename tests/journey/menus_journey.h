#pragma once
// One launch of the game over the shipped project and a settings file of its
// own: the scenes the child plays, through the frame loop and the scripted
// pointer. Two launches over the same file are two runs of the app.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_object.h"
#include "platform/settings/settings_store.h"
#include "platform/system/system_service.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "tests/support/test_world.h"

namespace taxi_test {

class MenusRun {
 public:
  explicit MenusRun(const std::filesystem::path& settings_file)
      : project_(engine::Project::load(TAXI_SOURCE_DIR "/assets")),
        game_(std::make_unique<GameEngine>(
            project_, engine::SettingsStore::open(settings_file, [](const std::string& m) { ADD_FAILURE() << m; }), 3)) {}

  engine::Engine& engine() { return game_->engine(); }
  engine::SettingsStore& settings() { return game_->settings(); }
  const std::string& scene() const { return game_->engine().scene_name(); }

  void start(const std::string& scene) {
    ASSERT_TRUE(engine().load_scene_now(scene)) << scene;
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
  }
  void seconds(double s) { engine().run_seconds(s); }
  void frames(int n) { engine().run_frames(n); }

  // The active object with this name; fails the test when there is none.
  engine::SceneObject& named(const std::string& name) {
    engine::SceneObject* o = engine().find_active(name);
    if (!o) throw std::runtime_error("no active object named '" + name + "' in " + scene());
    return *o;
  }
  bool shows(const std::string& name) const { return game_->engine().find_active(name) != nullptr; }
  bool button_enabled(const std::string& name) {
    const auto* b = named(name).get<engine::UiButton>();
    return b && b->is_live();
  }

  void pointer(engine::PointerEvent::Kind kind, const engine::Vec2& at) { pointer_frame(engine(), kind, at); }
  engine::Vec2 where(const std::string& name) {
    const engine::Vec3 p = named(name).world_position();
    return {p.x, p.y};
  }
  // A finger taps the named object: down and up on it.
  void tap(const std::string& name) {
    const engine::Vec2 at = where(name);
    pointer(engine::PointerEvent::Kind::Down, at);
    pointer(engine::PointerEvent::Kind::Up, at);
  }
  // A finger takes the named object and glides it onto another, then lifts.
  void drag_onto(const std::string& tool, const std::string& target, int steps = 20) {
    const engine::Vec2 from = where(tool);
    const engine::Vec2 to = where(target);
    pointer(engine::PointerEvent::Kind::Down, from);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      pointer(engine::PointerEvent::Kind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    frames(2);
    pointer(engine::PointerEvent::Kind::Up, to);
  }
  // The addresses opened so far.
  std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const auto& r : engine::system_service(engine()).requests()) {
      if (r.kind == engine::SystemService::Request::Kind::OpenUrl) out.push_back(r.url);
    }
    return out;
  }
  // The digits the adult check on show asks for, read from its words as a
  // grown-up reads them.
  std::vector<int> digits_asked() {
    static const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<int> out;
    std::string word;
    const std::string text = named("GateQuestion").get<engine::UiText>()->text + " ";
    for (const char c : text) {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      for (int d = 0; d < 10; ++d) {
        if (word == kWords[d]) out.push_back(d);
      }
      word.clear();
    }
    return out;
  }
  // Taps the keys the adult check asks for.
  void solve_check() {
    const std::vector<int> digits = digits_asked();
    ASSERT_EQ(digits.size(), 4u) << named("GateQuestion").get<engine::UiText>()->text;
    for (const int d : digits) tap("GateKey" + std::to_string(d));
  }
  void back_key() {
    engine().service<engine::InputQueue>()->press_back();
    frames(1);
  }
  // Runs frames until the condition holds; false after `limit` seconds.
  bool run_until(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += engine::Engine::kHeadlessFrame) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Runs until the scene named `name` is the current one; returns the seconds it took.
  double seconds_until_scene(const std::string& name, double limit) {
    int n = 0;
    while (scene() != name && n * engine::Engine::kHeadlessFrame < limit) {
      frames(1);
      ++n;
    }
    return n * engine::Engine::kHeadlessFrame;
  }
  std::vector<std::string> errors() const { return game_->engine().log().errors(); }

 private:
  engine::Project project_;
  std::unique_ptr<GameEngine> game_;
};

}  // namespace taxi_test
