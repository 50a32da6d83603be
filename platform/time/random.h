#pragma once
// The one seeded random source of a run (`--seed`); everything that draws at
// random draws from it, so seeded runs repeat exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void reseed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform in [lo, hi]; lo when hi < lo.
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(gen_() % span));
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0); }
  float range(float lo, float hi) { return lo + static_cast<float>(unit()) * (hi - lo); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
