#pragma once
// Builders for the scene fixtures of the service-scene tests: the scenes need
// nine cars, long object lists and the like, which read better built than typed.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace taxi_test {

using Json = nlohmann::json;

// {"id": id, "components": [...], "active": ...}
inline Json object(const std::string& id, Json components = Json::array(), bool active = true) {
  Json o = {{"id", id}, {"components", std::move(components)}};
  if (!active) o["active"] = false;
  return o;
}

// "prefix0" ... "prefix{n-1}"
inline Json ids(const std::string& prefix, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(prefix + std::to_string(i));
  return a;
}

// Plain objects prefix0..prefix{n-1}; only the first active when `first_only`.
inline void add_objects(Json& scene, const std::string& prefix, int n, bool first_only = false) {
  for (int i = 0; i < n; ++i) scene["objects"].push_back(object(prefix + std::to_string(i), Json::array(), !first_only || i == 0));
}

inline Json scene_with(std::vector<Json> objects) {
  Json s = {{"objects", Json::array()}};
  for (auto& o : objects) s["objects"].push_back(std::move(o));
  return s;
}

// n copies of the 2D vector (x + i * step, y).
inline Json vectors(int n, float x, float y, float step = 0.0f) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back({x + static_cast<float>(i) * step, y});
  return a;
}

}  // namespace taxi_test

namespace taxi_test {

// An animation controller with one-second states of these names.
inline Json animation(const std::vector<std::string>& states, bool enabled = true) {
  Json s = Json::object();
  for (const auto& name : states) s[name] = {{"length", 1.0}};
  return {{"type", "AnimController"}, {"enabled", enabled}, {"states", s}};
}

}  // namespace taxi_test
