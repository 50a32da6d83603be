#pragma once
// Coroutine names for both compilers the game is built with. The desktop's
// standard library has <coroutine>; the browser toolchain's older one only
// has the experimental header, whose names are brought in here so routines
// are written once.

#if __has_include(<coroutine>)
#include <coroutine>

namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co

#else
#include <experimental/coroutine>

// The compiler warns at every coroutine that the experimental traits are
// going away; they are the only ones this library has, so the warning is
// silenced for the rest of the translation unit.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"

namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co

#endif
