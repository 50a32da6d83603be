/*
 * Builds a scene's objects from JSON in three passes: build_object and build_instance create
 * objects and attach components, link_parents applies 'parent' fields, and apply_components fills
 * in component fields. The later passes wait because ids may name objects that come later in the
 * file. Between passes, parents_ and components_ hold pointers to JSON, objects and scope chains,
 * so prefabs_, instance_copies_ and scope_chains_ must not move or drop their entries. A mistake
 * in the data becomes a problem line naming the file that holds it, and loading goes on with the
 * next item.
 */
#include "platform/object/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "platform/object/action_call.h"
#include "platform/object/component.h"
#include "platform/object/engine.h"
#include "platform/object/json_errors.h"
#include "platform/object/json_read.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_registry.h"

namespace engine {

using nlohmann::json;

namespace {

// Counts prefabs inside prefabs, not child objects. An instance written in the scene is at depth
// 0, so eight nested instances pass (depths 0 to 7) and a ninth is refused, which also ends a
// prefab that contains itself.
constexpr int kMaxPrefabDepth = 8;
// Deeper object trees are refused: moving, showing and removing an object
// walk its tree a level at a time.
constexpr int kMaxHierarchyDepth = 256;
// A scale beyond this is a mistake, and a sprite that large costs a frame.
constexpr float kMaxScale = 1000.0f;
// Every place lies within a few kilometres (world metres, or canvas pixels):
// the physics simulates no farther, and nothing is drawn or reached beyond.
constexpr float kMaxPosition = 5000.0f;

// How many objects sit in the chain from `o` up to its root (0 for none).
int hierarchy_depth(const SceneObject* o) {
  int n = 0;
  for (; o; o = o->parent()) ++n;
  return n;
}

// Levels in the tree below and including `o`.
int subtree_height(const SceneObject& o) {
  // Recurses once per level. A lone object has height 1, and a parent with one child has height 2,
  // so the sum with hierarchy_depth of a new parent is the depth of the deepest object after the
  // move.
  int h = 0;
  for (const SceneObject* c : o.children()) h = std::max(h, subtree_height(*c));
  return h + 1;
}

// The keys an object may carry; build_object reports others as unknown. A new key has to be added
// here as well as read there.
const std::vector<std::string> kObjectKeys = {"id",       "name",   "tag",        "active",   "position",
                                              "rotation", "scale",  "components", "children", "parent",
                                              "prefab",   "overrides"};

bool is_object_key(const std::string& k) {
  for (const auto& o : kObjectKeys) {
    if (o == k) return true;
  }
  return false;
}

// The node of a prefab tree with this local id ("" is the root).
json* find_node(json& node, const std::string& id, bool is_root) {
  if ((is_root && id.empty()) || (node.contains("id") && node["id"].is_string() && node["id"] == id)) return &node;
  if (node.contains("children") && node["children"].is_array()) {
    for (auto& c : node["children"]) {
      if (json* f = find_node(c, id, false)) return f;
    }
  }
  return nullptr;
}

// The value when it lies in the field's range (FieldInfo::range), else the refusal.
float within(const FieldInfo& f, float v) {
  if (!f.range) return v;
  const FieldRange& r = *f.range;
  if ((v >= r.min && v <= r.max) || (r.zero_too && v == 0.0f)) return v;
  const std::string span = "from " + fmt(r.min) + " to " + fmt(r.max);
  throw DataError("must be " + (r.zero_too ? "0 or " + span : span) + ", got " + fmt(v));
}
Vec2 within(const FieldInfo& f, Vec2 v) {
  // The scalar check is called for its exception alone; read_as puts the name of the part in front
  // of the message.
  read_as("x", [&] { return within(f, v.x); });
  read_as("y", [&] { return within(f, v.y); });
  return v;
}
// The plane's parts: a box collider's depth is not simulated.
Vec3 within(const FieldInfo& f, Vec3 v) {
  within(f, Vec2{v.x, v.y});
  return v;
}

}  // namespace

// Use a loader for one build: the result is moved out at the end, and ids_, parents_ and
// components_ are not cleared. The caller's JSON has to stay alive until build returns, since
// pending components point into it. An unusable top level returns as fatal before the engine is
// told that building has begun.
SceneLoader::Result SceneLoader::build(const json& root, const std::string& label) {
  label_ = label;
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
    problem("the file must be an object with a list 'objects'");
    result_.fatal = true;
    return std::move(result_);
  }
  engine_.begin_building();
  const json& objects = root["objects"];
  // The scene's own chain is empty, which is how the other methods tell scene data from prefab
  // data.
  const Scopes& scene_scope = scope_chains_.emplace_back();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    build_object(objects[i], nullptr, scene_scope, 0, "objects[" + std::to_string(i) + "]");
  }
  link_parents();
  apply_components();
  engine_.end_building();
  return std::move(result_);
}

// Scene mistakes go through problem(). For another file the line starts with that file and ends
// with the innermost instance, because one prefab may be used many times.
void SceneLoader::problem_in(const std::string& file, const std::string& what, const Scopes& scopes) {
  if (file == label_ || scopes.empty()) {
    problem(what);
  } else {
    result_.problems.push_back(file + ": " + what + " (instance '" + scopes.back().root_full + "' in " + label_ + ")");
  }
}

// Links are made in the order the fields were read, and each check sees the links made before it.
// If A names B as parent and B names A, the first link is made and the second is reported as a
// cycle. A refused link leaves the object where it was built.
void SceneLoader::link_parents() {
  for (const auto& p : parents_) {
    const std::string at = "object '" + p.object->data_id() + "': field 'parent': ";
    SceneObject* parent = resolve(p.parent_id, *p.scopes);
    if (!parent) {
      problem(at + "unknown object id '" + p.parent_id + "'");
      continue;
    }
    if (parent == p.object) {
      problem(at + "an object cannot be its own parent");
      continue;
    }
    bool cycle = false;
    // Walks up from the new parent; meeting the object on the way means that the parent already
    // sits below it.
    for (SceneObject* a = parent; a && !cycle; a = a->parent()) cycle = (a == p.object);
    if (cycle) {
      problem(at + "'" + p.parent_id + "' is already inside '" + p.object->data_id() + "' (the parents form a cycle)");
      continue;
    }
    // A parent at depth 200 can take a subtree of height 56, which makes exactly 256, but not one
    // of height 57.
    if (hierarchy_depth(parent) + subtree_height(*p.object) > kMaxHierarchyDepth) {
      problem(at + "objects would nest deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
      continue;
    }
    p.object->set_parent(parent, false);
  }
}

// Creates one object with its components and children, or hands over to build_instance when the
// node names a prefab. `depth` counts nested prefabs and is passed to children unchanged.
// `overrides` is keyed by the address of a JSON node, so `j` must be the very node that was
// marked, not a copy of it.
void SceneLoader::build_object(const json& j, SceneObject* parent, const Scopes& scopes, int depth,
                               const std::string& where, const Overrides* overrides) {
  // Data comes from the scene or the innermost prefab, except what an instance writes over.
  const std::string& data_file = scopes.empty() ? label_ : scopes.back().file;
  const WrittenOver* over = nullptr;
  if (overrides) {
    if (auto it = overrides->find(&j); it != overrides->end()) over = &it->second;
  }
  // Gives the file to blame for a key: the instance's file if the instance wrote that key over,
  // otherwise the file the node came from.
  auto file_of = [&](const std::string& key) -> const std::string& {
    if (over) {
      if (auto it = over->keys.find(key); it != over->keys.end()) return it->second;
    }
    return data_file;
  };
  if (!j.is_object()) {
    problem_in(data_file, where + ": expected an object, got " + kind_of(j), scopes);
    return;
  }
  if (j.contains("prefab")) {
    build_instance(j, parent, scopes, depth, where);
    return;
  }
  // Without a usable id the object is skipped together with its children, as nothing could refer
  // to it or name it in a message.
  if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty()) {
    problem_in(data_file, where + ": field 'id' is missing or not a string", scopes);
    return;
  }
  const std::string local = j["id"].get<std::string>();
  std::string full = local;
  // Inside an instance, ids get the instance's prefix, and the prefab's root takes the instance's
  // id. For instance 'car1' of a prefab with root 'car', the local id 'car' becomes 'car1' and
  // 'wheel' becomes 'car1/wheel'.
  if (!scopes.empty()) full = (local == scopes.back().root_local) ? scopes.back().root_full : scopes.back().prefix + local;
  // The object as the file holding the mistake writes it.
  auto at_in = [&](const std::string& file) { return "object '" + (file == label_ ? full : local) + "'"; };
  // The first object with an id keeps it; a later one is dropped with its whole subtree.
  if (ids_.count(full)) {
    problem_in(data_file, at_in(data_file) + ": id used twice", scopes);
    return;
  }
  // A parent already at depth 256 would put this object at 257. The JSON depth limit alone does
  // not ensure this, because nested prefabs add their levels together.
  if (hierarchy_depth(parent) >= kMaxHierarchyDepth) {
    problem_in(data_file, at_in(data_file) + ": objects nest deeper than " + std::to_string(kMaxHierarchyDepth) +
                              " levels",
               scopes);
    return;
  }
  SceneObject& obj = engine_.create_object(local, parent);
  obj.data_id_ = full;
  ids_[full] = &obj;
  result_.objects.push_back(&obj);
  if (!scopes.empty()) {
    // Kept for checks that run after loading: the file, the local id, the instance, and which
    // component fields the instance wrote over.
    result_.origins[&obj] = {data_file, local, scopes.back().root_full, over ? over->component_fields
                                                                               : decltype(WrittenOver::component_fields){}};
  }

  for (const auto& [key, v] : j.items()) {
    if (!is_object_key(key)) problem_in(file_of(key), at_in(file_of(key)) + ": unknown field '" + key + "'", scopes);
  }
  // Runs `apply` when the key is present. A DataError is reported and the next property is still
  // read; the range checks below throw before their setter, so a refused value is not stored.
  auto read_prop = [&](const char* key, auto&& apply) {
    if (!j.contains(key)) return;
    try {
      apply(j[key]);
    } catch (const DataError& e) {
      problem_in(file_of(key), at_in(file_of(key)) + ": field '" + key + "': " + e.what(), scopes);
    }
  };
  read_prop("name", [&](const json& v) { obj.set_name(read_string(v)); });
  read_prop("tag", [&](const json& v) { obj.set_tag(read_string(v)); });
  read_prop("active", [&](const json& v) { obj.active_self_ = read_bool(v); });
  read_prop("position", [&](const json& v) {
    const Vec3 p = read_vec3(v);
    for (const float c : {p.x, p.y, p.z}) {
      if (std::fabs(c) > kMaxPosition) {
        throw DataError("each part must be from -" + fmt(kMaxPosition) + " to " + fmt(kMaxPosition) + ", got " +
                        fmt(c));
      }
    }
    obj.set_local_position(p);
  });
  read_prop("rotation", [&](const json& v) {
    // A plain number is a turn about z, so 90 means (0, 0, 90).
    obj.set_local_euler(v.is_number() ? Vec3{0, 0, read_float(v)} : read_vec3(v));
  });
  read_prop("scale", [&](const json& v) {
    // A missing z defaults to 1 instead of 0, so [2, 3] gives (2, 3, 1) and does not flatten the
    // object. Negative parts are allowed, as the limit applies to the absolute value.
    const Vec3 s = read_vec3(v, 1.0f);
    for (const float c : {s.x, s.y, s.z}) {
      if (std::fabs(c) > kMaxScale) {
        throw DataError("each part must be from -" + fmt(kMaxScale) + " to " + fmt(kMaxScale) + ", got " + fmt(c));
      }
    }
    obj.set_local_scale(s);
  });
  // Only noted here, since the named parent may not exist yet. The address of `scopes` stays good
  // because chains live in scope_chains_ and not on the stack.
  read_prop("parent", [&](const json& v) { parents_.push_back({&obj, read_string(v), &scopes}); });
  // 'active' was written straight into active_self_, so this comes after the properties are read,
  // and before components and children are added.
  obj.refresh_hierarchy_activity();

  if (j.contains("components")) {
    const json& comps = j["components"];
    if (!comps.is_array()) {
      problem_in(data_file, at_in(data_file) + ": field 'components': expected a list, got " + kind_of(comps), scopes);
    } else {
      for (std::size_t i = 0; i < comps.size(); ++i) {
        const json& c = comps[i];
        auto cat = [&] { return at_in(data_file) + ": components[" + std::to_string(i) + "]"; };
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          problem_in(data_file, cat() + ": field 'type' is missing or not a string", scopes);
          continue;
        }
        const std::string& type_name = c["type"].get_ref<const std::string&>();
        const ComponentType* type = engine_.registry().find(type_name);
        if (!type) {
          problem_in(data_file, cat() + ": unknown component type '" + type_name + "'", scopes);
          continue;
        }
        // The component is attached now but its fields wait in components_, so a reference from
        // any object can find it in the last pass, whatever the order in the file.
        auto comp = engine_.registry().create(*type);
        obj.attach(comp, *type);
        engine_.on_component_added(*comp);
        PendingComponent pending{&obj, comp, &c, &scopes, local, data_file, {}};
        if (over) {
          if (auto it = over->component_fields.find(type_name); it != over->component_fields.end()) {
            pending.fields = it->second;
            // A component the instance added is written wholly in its file.
            if (auto t = it->second.find("type"); t != it->second.end()) pending.file = t->second;
          }
        }
        components_.push_back(std::move(pending));
      }
    }
  }
  if (j.contains("children")) {
    const json& kids = j["children"];
    if (!kids.is_array()) {
      problem_in(data_file, at_in(data_file) + ": field 'children': expected a list, got " + kind_of(kids), scopes);
    } else {
      for (std::size_t i = 0; i < kids.size(); ++i) {
        build_object(kids[i], &obj, scopes, depth, full + ".children[" + std::to_string(i) + "]", overrides);
      }
    }
  }
}

// Parses a prefab once and returns the stored copy afterwards. A failed one is not stored, so each
// instance of it tries again and gets its own problem line. Callers keep pointers into the
// returned JSON and must not change it; build_instance copies it before writing.
const json& SceneLoader::prefab(const std::string& name) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  json j;
  try {
    j = parse_json_file(engine_.project().prefab_path(name));
  } catch (const std::runtime_error& e) {
    throw DataError(e.what());
  }
  if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
    throw DataError(engine_.project().prefab_path(name).string() + ": the prefab's root needs a string 'id'");
  }
  return prefabs_.emplace(name, std::move(j)).first->second;
}

// Expands one instance: finds the prefab, writes the instance's keys and overrides into a private
// copy if there are any, then builds that tree through build_object under a longer scope chain.
// `written` records which file supplied each changed value.
void SceneLoader::build_instance(const json& j, SceneObject* parent, const Scopes& scopes, int depth,
                                 const std::string& where) {
  // The instance is written in the scene or in the prefab that holds it: a
  // mistake in one inside a prefab names that prefab's file and the object.
  const std::string& instance_file = scopes.empty() ? label_ : scopes.back().file;
  const std::string named_id = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : std::string();
  const std::string at_instance = scopes.empty() ? where : "object '" + named_id + "'";
  if (!j["prefab"].is_string()) {
    problem_in(instance_file, at_instance + ": field 'prefab': expected a string, got " + kind_of(j["prefab"]), scopes);
    return;
  }
  const std::string prefab_name = j["prefab"].get<std::string>();
  if (!j.contains("id") || !j["id"].is_string()) {
    problem_in(instance_file, at_instance + ": instance of '" + prefab_name + "': field 'id' is missing or not a string",
               scopes);
    return;
  }
  if (depth >= kMaxPrefabDepth) {
    problem_in(instance_file,
               at_instance + ": prefab '" + prefab_name + "' nests deeper than " + std::to_string(kMaxPrefabDepth) +
                   " (does it contain itself?)",
               scopes);
    return;
  }
  const std::string local = j["id"].get<std::string>();
  std::string full = local;
  if (!scopes.empty()) full = (local == scopes.back().root_local) ? scopes.back().root_full : scopes.back().prefix + local;
  const std::string prefab_file = engine_.project().prefab_path(prefab_name).string();
  const json* source = nullptr;
  try {
    source = &prefab(prefab_name);
  } catch (const DataError& e) {
    std::error_code ec;
    // A missing prefab is the mistake of whoever names it. If the file exists, the fault lies
    // inside it and the message already starts with its path, so only the instance is added.
    if (!std::filesystem::is_regular_file(prefab_file, ec)) {
      problem_in(instance_file, at_instance + ": " + e.what(), scopes);  // it names a prefab that is not there
    } else {
      result_.problems.push_back(std::string(e.what()) + " (instance '" + full + "' in " + label_ + ")");
    }
    return;
  }
  const std::string root_local = (*source)["id"].get<std::string>();
  const std::string at = "instance '" + full + "' of '" + prefab_name + "'";
  Overrides written;
  // Only an instance that writes over its prefab needs a copy of it.
  bool writes = j.contains("overrides");
  // The keys left out here must also be skipped by the loop that writes into the copy. If one were
  // left out here but written there, `copy` would be null at that point.
  for (const auto& [key, v] : j.items()) {
    writes = writes || !(key == "prefab" || key == "id" || key == "components" || key == "children");
  }
  json* copy = writes ? &instance_copies_.emplace_back(*source) : nullptr;

  // Keys of the instance itself apply to the prefab's root.
  for (const auto& [key, v] : j.items()) {
    // These keys describe the instance itself: its 'id' becomes the root's full id through the
    // scope, while the copy keeps the prefab's root id so that inner references to it still
    // resolve.
    if (key == "prefab" || key == "id" || key == "overrides") continue;
    if (key == "components" || key == "children") {
      problem_in(instance_file, at + ": field '" + key + "' belongs in the prefab or its overrides", scopes);
      continue;
    }
    (*copy)[key] = v;
    written[copy].keys[key] = instance_file;
  }
  if (j.contains("overrides")) {
    const json& ov = j["overrides"];
    if (!ov.is_object()) {
      problem_in(instance_file, at + ": field 'overrides': expected an object keyed by inner ids", scopes);
    } else {
      for (const auto& [inner, changes] : ov.items()) {
        // The root can be named by its own id or by an empty string. Overrides are applied after
        // the instance's direct keys, so for the root they win when both set the same key.
        json* node = find_node(*copy, inner == root_local ? std::string() : inner, true);
        if (!node) {
          problem_in(instance_file, at + ": overrides: " + prefab_file + " has no object '" + inner + "'", scopes);
          continue;
        }
        if (!changes.is_object()) {
          problem_in(instance_file, at + ": overrides '" + inner + "': expected an object", scopes);
          continue;
        }
        // Marking by node address works because 'children' cannot be changed by an instance: the
        // lists holding the nodes are not resized after this.
        WrittenOver& marks = written[node];
        for (const auto& [key, v] : changes.items()) {
          // The registry is asked first: a key that names a component type changes that
          // component's fields, and other keys are properties of the object.
          if (engine_.registry().find(key)) {
            if (!v.is_object()) {
              problem_in(instance_file, at + ": overrides '" + inner + "." + key + "': expected an object of fields",
                         scopes);
              continue;
            }
            // A prefab whose components are no list is reported where the
            // object is built, naming the prefab's file; nothing lands here.
            if (node->contains("components") && !(*node)["components"].is_array()) continue;
            // Creates the key when it is absent. The null value it then holds gives the loop below
            // nothing to visit, and push_back turns it into a list.
            json& comps = (*node)["components"];
            json* target = nullptr;
            for (auto& c : comps) {
              // The first component of the kind takes the changes; a second one of the same kind
              // in the list is left as it is.
              if (c.is_object() && c.contains("type") && c["type"].is_string() && c["type"] == key) {
                target = &c;
                break;
              }
            }
            if (!target) {
              comps.push_back(json{{"type", key}});
              target = &comps.back();
              marks.component_fields[key]["type"] = instance_file;
            }
            for (const auto& [field, fv] : v.items()) {
              (*target)[field] = fv;
              marks.component_fields[key][field] = instance_file;
            }
          } else if (key == "id" || key == "components" || key == "children" || key == "prefab") {
            problem_in(instance_file, at + ": overrides '" + inner + "': field '" + key + "' cannot be overridden",
                       scopes);
          } else {
            (*node)[key] = v;
            marks.keys[key] = instance_file;
          }
        }
      }
    }
  }
  // The new chain copies the outer one, so resolve can look outwards from the innermost instance.
  // For 'lamp' inside 'car1', `full` is 'car1/lamp' and the new prefix is 'car1/lamp/'.
  Scopes& inner = scope_chains_.emplace_back(scopes);
  inner.push_back({full + "/", root_local, full, prefab_file});
  // `written` ends with this call, which is why build_object copies the parts needed later into
  // the pending components and the origins.
  build_object(copy ? *copy : *source, parent, inner, depth + 1, where, &written);
}

// Looks from the innermost instance outwards, then tries the id as written. Inside 'car1/lamp',
// the id 'wheel' is tried as 'car1/lamp/wheel', 'car1/wheel' and 'wheel', so a prefab's own
// objects win over outer ones of the same name. Returns null when none matches.
SceneObject* SceneLoader::resolve(const std::string& id, const Scopes& scopes) const {
  for (auto s = scopes.rbegin(); s != scopes.rend(); ++s) {
    const std::string candidate = (id == s->root_local) ? s->root_full : s->prefix + id;
    if (auto it = ids_.find(candidate); it != ids_.end()) return it->second;
  }
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

// Runs after all objects and components exist. Each field is handled on its own, so a bad one is
// reported and the others are still applied.
void SceneLoader::apply_components() {
  for (auto& p : components_) {
    const ComponentType& type = p.component->type();
    for (const auto& item : p.data->items()) {
      const std::string& key = item.key();
      const json& v = item.value();
      if (key == "type") continue;
      auto report = [&](const std::string& what) {
        // The field as the file holding it writes it: the scene's ids are full, a prefab's its own.
        const auto written = p.fields.find(key);
        const std::string& file = written == p.fields.end() ? p.file : written->second;
        const std::string& id = file == label_ || p.scopes->empty() ? p.object->data_id() : p.local_id;
        problem_in(file, "object '" + id + "': " + type.name + what, *p.scopes);
      };
      // Handled before the type's fields are looked up, because it belongs to the component base
      // and not to a declared field.
      if (key == "enabled") {
        try {
          p.component->enabled_ = read_bool(v);
        } catch (const DataError& e) {
          report(".enabled: " + std::string(e.what()));
        }
        continue;
      }
      const FieldInfo* f = type.field(key);
      if (!f) {
        report(": unknown field '" + key + "'");
        continue;
      }
      if (f->is_state) {
        report("." + key + ": is the component's own state and cannot be set from scene data");
        continue;
      }
      try {
        read_guarded([&] { apply_field(p, type, *f, v); });
      } catch (const DataError& e) {
        report("." + key + ": " + e.what());
      }
    }
  }
}

// Writes one JSON value into the component's memory. The address has no type, so `f.kind` must
// match the real type of the member, or the casts below write through the wrong type. Bad input
// throws DataError, which apply_components reports.
void SceneLoader::apply_field(PendingComponent& p, const ComponentType& /*type*/, const FieldInfo& f,
                              const json& v) {
  void* field = f.address(*p.component);
  auto target = [&](const json& id) -> Entity* {
    // Null is a valid way to say 'no target' and gives an empty handle, while an unknown id
    // throws.
    if (id.is_null()) return nullptr;
    // {"object": ID, "index": N} picks the N-th component of the kind (from 0),
    // for objects that carry two, like a car frame's two wheel joints.
    if (id.is_object() && f.target_key) {
      if (!id.contains("object")) expected("{\"object\": ID, \"index\": N}", id);
      const std::string s = read_string(id["object"]);
      const std::int32_t index = read_int(id.value("index", json(0)));
      SceneObject* o = resolve(s, *p.scopes);
      if (!o) throw DataError("unknown object id '" + s + "'");
      std::int32_t seen = 0;
      for (const auto& c : o->components()) {
        // `seen` goes up only for components of the wanted kind. In a list of one body and two
        // joints, index 1 picks the second joint; a negative or too large index matches nothing
        // and ends in the error below.
        if (c->type().key == f.target_key && seen++ == index) return c.get();
      }
      throw DataError("object '" + s + "' has no " + engine_.registry().target_name(f) + " number " +
                      std::to_string(index));
    }
    const std::string s = read_string(id);
    SceneObject* o = resolve(s, *p.scopes);
    if (!o) throw DataError("unknown object id '" + s + "'");
    Entity* e = f.target_of(*o);
    if (!e) throw DataError("object '" + s + "' has no " + engine_.registry().target_name(f));
    return e;
  };
  switch (f.kind) {
    case FieldKind::Bool: *static_cast<bool*>(field) = read_bool(v); break;
    case FieldKind::Int: *static_cast<std::int32_t*>(field) = read_int(v); break;
    case FieldKind::Float: *static_cast<float*>(field) = within(f, read_float(v)); break;
    case FieldKind::String: *static_cast<std::string*>(field) = read_string(v); break;
    case FieldKind::Vec2: *static_cast<Vec2*>(field) = within(f, read_vec2(v)); break;
    case FieldKind::Vec3: *static_cast<Vec3*>(field) = within(f, read_vec3(v)); break;
    case FieldKind::Color: *static_cast<Color*>(field) = read_color(v); break;
    // The loop has no early exit, so that `known` lists all names if the lookup fails. The result
    // is stored through a 32-bit integer pointer, so an enum field must have that size.
    case FieldKind::Enum: {
      int value = 0;
      if (v.is_string()) {
        const std::string s = v.get<std::string>();
        bool found = false;
        std::string known;
        for (const auto& [n, val] : f.enum_names) {
          known += (known.empty() ? "" : ", ") + n;
          if (n == s) {
            value = val;
            found = true;
          }
        }
        if (!found) throw DataError("unknown value '" + s + "' (one of: " + known + ")");
      } else {
        value = read_int(v);
      }
      *static_cast<std::int32_t*>(field) = value;
      break;
    }
    // The cast to the base works for any Ref<T>, as RefBase is its only base and it adds no
    // members. reset leaves the label as it was.
    case FieldKind::Ref: static_cast<RefBase*>(field)->reset(target(v)); break;
    case FieldKind::RefList: {
      if (!v.is_array()) expected("a list of object ids", v);
      auto* list = static_cast<RefListBase*>(field);
      // Old entries are dropped first. A null entry keeps its place as an empty handle, so later
      // indices do not shift; a bad entry throws, leaving the entries read before it in the list.
      list->clear();
      for (std::size_t i = 0; i < v.size(); ++i) {
        list->push_entity(read_as("entry " + std::to_string(i), [&] { return target(v[i]); }));
      }
      break;
    }
    case FieldKind::IntList:
    case FieldKind::FloatList:
    case FieldKind::StringList:
    case FieldKind::Vec2List: {
      if (!v.is_array()) expected("a list", v);
      for (std::size_t i = 0; i < v.size(); ++i) {
        // The kind is tested for each entry because each ValueList<T> is a separate type with no
        // shared way to push a value. read_as adds the index of the entry that failed.
        read_as("entry " + std::to_string(i), [&] {
          if (f.kind == FieldKind::IntList) static_cast<ValueList<std::int32_t>*>(field)->push_back(read_int(v[i]));
          if (f.kind == FieldKind::FloatList) static_cast<ValueList<float>*>(field)->push_back(within(f, read_float(v[i])));
          if (f.kind == FieldKind::StringList) static_cast<ValueList<std::string>*>(field)->push_back(read_string(v[i]));
          if (f.kind == FieldKind::Vec2List) static_cast<ValueList<Vec2>*>(field)->push_back(within(f, read_vec2(v[i])));
        });
      }
      break;
    }
    case FieldKind::ActionList: {
      if (!v.is_array()) expected("a list of action calls", v);
      auto* calls = static_cast<std::vector<ActionCall>*>(field);
      calls->clear();
      ActionCallReading how;
      how.registry = &engine_.registry();
      // Throws instead of returning null, as ActionCallReading requires of its resolver. Ids are
      // looked up through this component's scopes, so a prefab's button can name objects in its
      // own instance.
      how.resolve = [this, &p](const std::string& id) -> SceneObject* {
        SceneObject* o = resolve(id, *p.scopes);
        if (!o) throw DataError("unknown object id '" + id + "'");
        return o;
      };
      for (std::size_t i = 0; i < v.size(); ++i) {
        calls->push_back(read_as("entry " + std::to_string(i), [&] { return read_action_call(v[i], how); }));
      }
      break;
    }
    case FieldKind::Custom: {
      FieldReadContext ctx;
      ctx.engine = &engine_;
      // The function refers to this loader and the pending component, so a custom reader should
      // use it during the call and not store it.
      ctx.resolve = [this, &p](const std::string& id) -> SceneObject* {
        SceneObject* o = resolve(id, *p.scopes);
        if (!o) throw DataError("unknown object id '" + id + "'");
        return o;
      };
      f.custom(field, v, ctx);
      break;
    }
    case FieldKind::Signal: throw DataError("is an event and cannot be set from scene data");
  }
}

}  // namespace engine
