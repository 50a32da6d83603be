#pragma once
// Touching pairs of one physics step against the previous step's: a new pair
// is an entry, a pair gone is an exit, each reported to the live components
// of both objects. Reports are made after Box2D's step, never inside it.
// A pair keeps both objects (and their parents) in memory until its exit is
// reported, so an exit from a destroyed object still names it.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class TriggerPairs {
 public:
  void begin_step() { current_.clear(); }
  // `a` and `b` identify the two colliders; `flat` is the 2D family.
  void add(std::uint64_t a, std::uint64_t b, bool flat, SceneObject& object_a, SceneObject& object_b);
  // Reports this step's exits, then its entries.
  void dispatch(Engine& engine);
  // A scene was unloaded: pairs with an object of it end without a report.
  void forget_gone();
  std::size_t touching() const { return previous_.size(); }

 private:
  struct Side {
    std::shared_ptr<SceneObject> object;
    std::vector<std::shared_ptr<SceneObject>> parents;
  };
  struct Pair {
    std::uint64_t a = 0, b = 0;
    bool flat = false;
    // Until the pair is matched against the previous step's, the bare
    // objects: a pair that goes on takes over the hold it had.
    SceneObject* object_a = nullptr;
    SceneObject* object_b = nullptr;
    Side side_a, side_b;
  };
  static Side hold(SceneObject& o);
  // Keeps `held` when it still holds the object and its parents of now.
  static void hold_again(SceneObject& o, Side& held, Side& out);
  static void report(Engine& engine, const Pair& p, bool entered);

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
};

}  // namespace engine
