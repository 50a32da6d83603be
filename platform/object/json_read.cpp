/*
 * Turns parsed JSON values into checked C++ values, throwing DataError with a readable reason when
 * the kind or range is wrong. The vector and colour readers build on read_float, which builds on
 * read_double, so range checks sit in one place. read_action_call combines the string and integer
 * readers with optional registry checks to produce the ActionCall that Engine::invoke later
 * carries out.
 */
#include "platform/object/json_read.h"

#include <cmath>
#include <limits>

#include "platform/object/component_type.h"
#include "platform/object/type_registry.h"

namespace engine {

using nlohmann::json;

namespace {

// Returns -1 for a character that is not a hex digit, which read_color tests for.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Supplies the "got ..." half of the messages. Integers and fractional numbers are told apart
// because read_int accepts only the former.
std::string kind_of(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

// Always throws, which is why readers can end with this call and no return.
void expected(const char* what, const json& v) {
  throw DataError(std::string("expected ") + what + ", got " + kind_of(v));
}

bool read_bool(const json& v) {
  if (!v.is_boolean()) expected("a boolean", v);
  return v.get<bool>();
}

std::int32_t read_int(const json& v) {
  // A value written as 3.0 is stored as a float and refused, even though it is whole.
  if (!v.is_number_integer() && !v.is_number_unsigned()) expected("an integer", v);
  // Unsigned values are compared as unsigned first: read as int64, 18446744073709551615 would turn
  // into -1 and pass the range check below.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) throw DataError("integer out of range");
    return static_cast<std::int32_t>(u);
  }
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
    throw DataError("integer out of range");
  }
  return static_cast<std::int32_t>(i);
}

double read_double(const json& v) {
  // Integers are accepted too and converted.
  if (!v.is_number()) expected("a number", v);
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw DataError("number out of range");
  return d;
}

float read_float(const json& v) {
  const double d = read_double(v);
  // Tested before the cast, whose result is undefined for values beyond float's range, such as
  // 1e39.
  if (std::fabs(d) > std::numeric_limits<float>::max()) throw DataError("number out of range");
  return static_cast<float>(d);
}

std::string read_string(const json& v) {
  if (!v.is_string()) expected("a string", v);
  return v.get<std::string>();
}

Vec2 read_vec2(const json& v) {
  if (v.is_array() && v.size() == 2) return {read_float(v[0]), read_float(v[1])};
  // A missing key counts as 0. Taking the default as json keeps the type check in read_float, so a
  // key present with null is an error, not a default.
  if (v.is_object()) return {read_float(v.value("x", json(0))), read_float(v.value("y", json(0)))};
  expected("[x, y]", v);
}

Vec3 read_vec3(const json& v, float z_default) {
  if (v.is_array() && v.size() == 3) return {read_float(v[0]), read_float(v[1]), read_float(v[2])};
  // Two-element lists leave z to the caller's z_default, as does an object without "z".
  if (v.is_array() && v.size() == 2) return {read_float(v[0]), read_float(v[1]), z_default};
  if (v.is_object()) {
    return {read_float(v.value("x", json(0))), read_float(v.value("y", json(0))),
            read_float(v.value("z", json(z_default)))};
  }
  expected("[x, y, z]", v);
}

Color read_color(const json& v) {
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Components are taken as given, without clamping to 0..1; alpha defaults to opaque.
    return {read_float(v[0]), read_float(v[1]), read_float(v[2]), v.size() == 4 ? read_float(v[3]) : 1.0f};
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      // Reads two digits per channel: "#ff8000" gives 1, 128/255 (about 0.502) and 0, and alpha
      // keeps its initial 1. The length check above guarantees that s[i + 1] exists.
      for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
        if (hi < 0 || lo < 0) throw DataError("colour '" + s + "' is not #rrggbb or #rrggbbaa");
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      return {c[0], c[1], c[2], c[3]};
    }
    throw DataError("colour '" + s + "' is not #rrggbb or #rrggbbaa");
  }
  expected("[r, g, b, a] or \"#rrggbb\"", v);
}

ActionCall read_action_call(const json& c, const ActionCallReading& how) {
  if (!c.is_object()) expected("{\"component\": .., \"action\": ..}", c);
  for (const auto& item : c.items()) {
    const std::string& key = item.key();
    bool known = key == "object" || key == "find" || key == "component" || key == "action" || key == "arg";
    for (const auto& more : how.more_keys) known = known || key == more;
    // Refusing unknown keys makes a misspelt optional field such as "args" an error instead of a
    // silently dropped argument. Callers that store extra fields in the same object list them in
    // more_keys.
    if (!known) throw DataError("unknown field '" + key + "'");
  }
  if (!c.contains("component") || !c.contains("action")) throw DataError("needs 'component' and 'action'");
  ActionCall call;
  call.component = read_as("field 'component'", [&] { return read_string(c["component"]); });
  call.action = read_as("field 'action'", [&] { return read_string(c["action"]); });
  // Without a registry, kind and action stay null and the checks on names and argument use are
  // skipped; the fields' JSON types are still checked.
  const ComponentType* kind = how.registry ? how.registry->find(call.component) : nullptr;
  if (how.registry && !kind) throw DataError("unknown component type '" + call.component + "'");
  const ActionInfo* action = kind ? kind->action(call.action) : nullptr;
  if (kind && !action) throw DataError(call.component + " has no action '" + call.action + "'");
  const std::string name = call.component + "." + call.action;
  if (c.contains("arg")) {
    // The argument must match the action both ways: given to an action that takes none it is an
    // error, and so is leaving it out where one is needed.
    if (action && !action->takes_int) throw DataError(name + " takes no argument");
    call.arg = read_as("field 'arg'", [&] { return read_int(c["arg"]); });
  } else if (action && action->takes_int) {
    throw DataError(name + " needs an integer 'arg'");
  }
  // With neither key, the call keeps no target and no name, and Engine::invoke uses the calling
  // object.
  if (c.contains("object") && c.contains("find")) throw DataError("give 'object' or 'find', not both");
  if (c.contains("object")) {
    const std::string id = read_as("field 'object'", [&] { return read_string(c["object"]); });
    // how.resolve is called only when 'object' is present, so a caller whose data can hold that
    // key must supply it.
    call.target = how.resolve(id);
  }
  if (c.contains("find")) call.find_name = read_as("field 'find'", [&] { return read_string(c["find"]); });
  return call;
}

}  // namespace engine
