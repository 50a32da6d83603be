/*
 * Walks the raw JSON of the engine's expected scene and lists the sprites its components name,
 * each with its scale or size where the data alone settles it. Reader::walk recurses from each
 * root object, lays prefab instances and overrides over the prefab's data, and hands scale, turn,
 * visibility and canvas state down to the children. One Reader serves the whole call, so a prefab
 * that loads is parsed once and all results gather in one list.
 */
#include "platform/view/scene_sprites.h"

#include <cmath>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/object/engine.h"
#include "platform/object/json_errors.h"

namespace engine {

namespace {

// Depth grows with each level of children, inside prefabs too, so this also ends a prefab that
// holds itself among its children.
constexpr int kMaxPrefabDepth = 8;

using json = nlohmann::json;

Vec2 pair_of(const json& node, const char* key, Vec2 otherwise) {
  const auto it = node.find(key);
  // Further elements are ignored: [2, 3, 1] gives {2, 3}, while a bare number or a one-element
  // array gives the fallback.
  if (it == node.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return otherwise;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The turn about z in degrees; none when the object also turns about x or y.
std::optional<float> turn_of(const json& node) {
  const auto it = node.find("rotation");
  if (it == node.end()) return 0.0f;
  if (it->is_number()) return it->get<float>();
  if (!it->is_array()) return std::nullopt;
  // Missing elements count as 0: [0, 0, 90] gives 90, [10, 0, 0] gives no value.
  float v[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < it->size() && i < 3; ++i) {
    if (!(*it)[i].is_number()) return std::nullopt;
    v[i] = (*it)[i].get<float>();
  }
  if (v[0] != 0.0f || v[1] != 0.0f) return std::nullopt;
  return v[2];
}

// Untinted: no colour, or opaque white.
bool plain_colour(const json& comp) {
  const auto it = comp.find("color");
  if (it == comp.end()) return true;
  if (!it->is_array()) return false;
  // Alpha counts as well, so [1, 1, 1, 0.5] is tinted.
  for (const auto& v : *it) {
    if (!v.is_number() || v.get<float>() != 1.0f) return false;
  }
  return true;
}

// The component's fields with what an instance writes over them.
json with_overrides(const json& comp, const json* over) {
  // Overrides are keyed by component type, so two components of one type on an object both take
  // them. Each key replaces the whole field.
  if (!over || !comp.contains("type") || !comp["type"].is_string()) return comp;
  const auto it = over->find(comp["type"].get<std::string>());
  if (it == over->end() || !it->is_object()) return comp;
  json merged = comp;
  for (const auto& [k, v] : it->items()) merged[k] = v;
  return merged;
}


// Walks the objects as the loader builds them: prefab instances over their
// prefab's root, children under their parent.
struct Reader {
  std::filesystem::path prefabs_dir_;
  std::map<std::string, json> prefabs_;
  SceneSprites out;
  void walk(const json& given, const json* overrides, Vec2 scale, float turn, bool shown, bool under_canvas, int depth);
};

void Reader::walk(const json& given, const json* overrides, Vec2 scale, float turn, bool shown, bool under_canvas,
                  int depth) {
  if (!given.is_object() || depth > kMaxPrefabDepth) return;
  const json* node = &given;
  json instance;
  json inner_overrides;
  // A prefab instance: the prefab's root, with the instance's own keys over it.
  if (const auto p = given.find("prefab"); p != given.end() && p->is_string()) {
    const std::string prefab = p->get<std::string>();
    auto it = prefabs_.find(prefab);
    if (it == prefabs_.end()) {
      json data;
      try {
        data = parse_json_file(prefabs_dir_ / (prefab + ".json"));
      } catch (const std::runtime_error&) {
        return;  // the load reports it
      }
      it = prefabs_.emplace(prefab, std::move(data)).first;
    }
    // A copy, because the cached prefab must stay unchanged for its next instance.
    instance = it->second;
    if (!instance.is_object()) return;
    for (const auto& [k, v] : given.items()) {
      // The root keeps its id from the prefab, since overrides are looked up by that id below.
      if (k != "prefab" && k != "overrides" && k != "id") instance[k] = v;
    }
    if (const auto o = given.find("overrides"); o != given.end() && o->is_object()) inner_overrides = *o;
    node = &instance;
    // A nested instance takes only its own overrides; those of the enclosing instance stop here.
    // The pointer to the local stays valid because the children are walked before this call
    // returns.
    overrides = inner_overrides.is_object() ? &inner_overrides : nullptr;
  }
  // What an instance writes over this object, by its id inside the prefab.
  const json* over = nullptr;
  if (overrides) {
    if (const auto id = node->find("id"); id != node->end() && id->is_string()) {
      if (const auto o = overrides->find(id->get<std::string>()); o != overrides->end() && o->is_object()) over = &*o;
    }
  }
  auto key = [&](const char* k) -> const json* {
    if (over && over->contains(k)) return &(*over)[k];
    const auto it = node->find(k);
    return it == node->end() ? nullptr : &*it;
  };
  // Visibility only ever turns off on the way down. A hidden object's sprites are still listed,
  // but not sized.
  if (const json* a = key("active"); a && a->is_boolean() && !a->get<bool>()) shown = false;
  // An object placed under another by id is not followed to its parent: looked up only.
  if (node->contains("parent")) shown = false;
  // Gathers the values after overrides into one object, the form pair_of and turn_of read.
  json placed = json::object();
  for (const char* k : {"scale", "rotation"}) {
    if (const json* v = key(k)) placed[k] = *v;
  }
  const Vec2 own = pair_of(placed, "scale", {1.0f, 1.0f});
  const std::optional<float> own_turn = turn_of(placed);
  const bool flat = own_turn.has_value();  // turned about z at most
  // Turns add up along the parents: 30 under 15 gives 45.
  if (own_turn) turn += *own_turn;
  const std::string name = node->contains("name") && (*node)["name"].is_string() ? (*node)["name"].get<std::string>() : "";

  bool canvas = false;
  const json* comps = key("components");
  if (comps && comps->is_array()) {
    Vec2 rect{0.0f, 0.0f};
    bool stretched = false;
    // A first pass over the components, because a UiRect or Canvas may be listed after the image
    // that depends on it.
    for (const json& c0 : *comps) {
      const json c = with_overrides(c0, over);
      const std::string type = c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
      if (type == "Canvas") canvas = true;
      if (type == "Camera" && c.contains("size") && c["size"].is_number()) out.camera_size = c["size"].get<float>();
      if (type == "UiRect") {
        rect = pair_of(c, "size", {0.0f, 0.0f});
        const Vec2 s = pair_of(c, "stretch", {0.0f, 0.0f});
        stretched = s.x != 0.0f || s.y != 0.0f;
      }
    }
    // A canvas's own scale is its layout's (a reference pixel a unit).
    const Vec2 total = canvas ? Vec2{1.0f, 1.0f} : Vec2{scale.x * own.x, scale.y * own.y};
    for (const json& c0 : *comps) {
      const json c = with_overrides(c0, over);
      const std::string type = c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
      if (type != "SpriteRenderer" && type != "UiImage" && type != "UiButton" && type != "ParticleEmitter" &&
          type != "SpriteMask") {
        continue;
      }
      const auto sp = c.find("sprite");
      if (sp == c.end() || !sp->is_string() || sp->get<std::string>().empty()) continue;
      DrawnSprite w;
      w.sprite = sp->get<std::string>();
      w.kind = type;
      w.object = name;
      const bool enabled = !(c.contains("enabled") && c["enabled"].is_boolean() && !c["enabled"].get<bool>());
      w.angle = turn;
      // Size is recorded only for a plain, visible sprite; a tint, a flip or a zero or negative
      // scale leaves it listed without one.
      const bool steady = shown && enabled && flat && plain_colour(c) && !(c.contains("flip_x") && c["flip_x"] == true) &&
                          total.x > 0.0f && total.y > 0.0f;
      if (type == "SpriteRenderer" && steady && !under_canvas) {
        w.sized = true;
        // under_canvas speaks of ancestors only, so an image on the canvas object itself gets no
        // size.
        w.scale = total;
      } else if ((type == "UiImage" || type == "UiButton") && steady && under_canvas && !stretched && rect.x > 0.0f &&
                 rect.y > 0.0f) {
        w.sized = true;
        w.ui = true;
        // In canvas units: a 200 x 100 rectangle at a total scale of 0.5 gives 100 x 50.
        w.ui_size = {rect.x * total.x, rect.y * total.y};
      }
      out.drawn.push_back(std::move(w));
    }
    if (canvas) scale = {1.0f, 1.0f};
  }
  const Vec2 next = canvas ? Vec2{1.0f, 1.0f} : Vec2{scale.x * own.x, scale.y * own.y};
  // Below an object turned about x or y, or with an unreadable rotation, no size can be told from
  // scale alone, so the children count as not shown.
  const bool children_shown = shown && flat;
  if (const json* kids = key("children"); kids && kids->is_array()) {
    // The same overrides go down unchanged, as their ids may name objects at any level of the
    // prefab.
    for (const json& k : *kids) walk(k, overrides, next, turn, children_shown, under_canvas || canvas, depth + 1);
  }
}

}  // namespace

SceneSprites expected_scene_sprites(const Engine& engine) {
  const json* scene = engine.expected_scene_data();
  if (!scene) return {};
  Reader r;
  r.prefabs_dir_ = engine.project().assets_dir / "prefabs";
  const auto objects = scene->find("objects");
  if (objects == scene->end() || !objects->is_array()) return {};
  for (const json& o : *objects) r.walk(o, nullptr, {1.0f, 1.0f}, 0.0f, true, false, 0);
  // A member of a local is not moved implicitly on return; without the move the list would be
  // copied.
  return std::move(r.out);
}

}  // namespace engine
