#pragma once
// The one reader of JSON values for scene data, animation clips, input
// scripts and the project file. Each reader checks the value's kind and range
// and throws DataError saying what it expected and what it got; the caller
// puts the file, the object and the field in front. nlohmann's own type and
// range errors never pass this module: `read_guarded` turns them into
// DataError too.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object/action_call.h"
#include "platform/object/math.h"

namespace engine {

class SceneObject;
class TypeRegistry;

// A problem in data; readers throw it, loaders collect it and go on.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "null", "a boolean", "an integer", "a number", "a string", "a list", "an object".
std::string kind_of(const nlohmann::json& v);
// Throws DataError "expected WHAT, got KIND".
[[noreturn]] void expected(const char* what, const nlohmann::json& v);

bool read_bool(const nlohmann::json& v);
std::int32_t read_int(const nlohmann::json& v);        // 32-bit
float read_float(const nlohmann::json& v);             // finite, within a float
double read_double(const nlohmann::json& v);           // finite
std::string read_string(const nlohmann::json& v);
Vec2 read_vec2(const nlohmann::json& v);                // [x, y] or {"x": .., "y": ..}
Vec3 read_vec3(const nlohmann::json& v, float z_default = 0.0f);  // [x, y, z], [x, y] or {"x": ..}
Color read_color(const nlohmann::json& v);              // [r, g, b(, a)] or "#rrggbb(aa)"

// `what` before a reader's message: "field 'x': expected a number, got a string".
template <class F>
auto read_as(const std::string& what, F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const DataError& e) {
    throw DataError(what + ": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw DataError(what + ": " + e.what());
  }
}

// Runs `read`, turning nlohmann's type and range errors into DataError.
template <class F>
auto read_guarded(F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const nlohmann::json::exception& e) {
    throw DataError(e.what());
  }
}

// An action call as buttons and animation events write it:
// {"component": KIND, "action": NAME, "object": ID or "find": NAME, "arg": N}.
// The kind and its action are checked against `registry` when there is one;
// `resolve` finds an object by id and throws DataError when there is none.
// `more_keys` are the holder's own keys beside the call's (an event's "time").
struct ActionCallReading {
  const TypeRegistry* registry = nullptr;
  std::function<SceneObject*(const std::string& id)> resolve;
  std::vector<std::string> more_keys;
};
ActionCall read_action_call(const nlohmann::json& c, const ActionCallReading& how);

}  // namespace engine
