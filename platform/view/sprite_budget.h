#pragma once
// What a sprite cache drops when it holds more than its byte budget: the
// rasters used least lately go first, until what is left fits; what the
// frame now being drawn uses stays, and so do rasters on their way (a worker
// is making them). The window's sprite cache keeps the rasters
// (platform/sdl/sprite_cache.h); this is its rule.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A raster a cache holds, as the budget sees it.
struct HeldRaster {
  std::uint64_t last_used = 0;  // the frame it was last drawn or asked for in
  std::size_t bytes = 0;
  bool made = true;             // has its picture (a step still empty is never dropped for room)
  bool on_its_way = false;      // being made
};

// The indices into `held` to drop, in the order they go, so that `bytes`
// (all the cache holds) fits `budget`, in frame `frame`.
inline std::vector<std::size_t> rasters_to_drop(const std::vector<HeldRaster>& held, std::size_t bytes,
                                                std::size_t budget, std::uint64_t frame) {
  std::vector<std::size_t> out;
  if (bytes <= budget) return out;
  std::vector<std::size_t> victims;
  for (std::size_t i = 0; i < held.size(); ++i) {
    const HeldRaster& r = held[i];
    if (r.made && r.last_used < frame && !r.on_its_way) victims.push_back(i);
  }
  std::sort(victims.begin(), victims.end(),
            [&](std::size_t a, std::size_t b) { return held[a].last_used < held[b].last_used; });
  for (const std::size_t v : victims) {
    if (bytes <= budget) break;
    bytes -= held[v].bytes;
    out.push_back(v);
  }
  return out;
}

}  // namespace engine
