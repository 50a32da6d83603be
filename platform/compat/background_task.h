#pragma once
// Work handed off the frame (a long decode): on a thread of its own on the
// desktop. The browser page has no threads, so there it is done at once and
// its result is ready when asked for.

#include <future>
#include <type_traits>
#include <utility>

namespace engine {

// Whether start_background's work runs beside the frames (false: at once).
#if defined(__EMSCRIPTEN__)
inline constexpr bool kHasBackgroundThreads = false;
#else
inline constexpr bool kHasBackgroundThreads = true;
#endif

template <typename Work>
std::future<std::invoke_result_t<Work>> start_background(Work&& work) {
#if defined(__EMSCRIPTEN__)
  using Result = std::invoke_result_t<Work>;
  std::promise<Result> done;
  if constexpr (std::is_void_v<Result>) {
    std::forward<Work>(work)();
    done.set_value();
  } else {
    done.set_value(std::forward<Work>(work)());
  }
  return done.get_future();
#else
  return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace engine
