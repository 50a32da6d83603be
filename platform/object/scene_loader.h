#pragma once
// Builds a scene's objects from JSON scene data in passes: create every object
// and component in file order, then set parents, then fill fields and resolve
// references by id (all objects exist by then). No moment runs here; the
// engine activates the built objects afterwards.
//
// The format is documented in docs/scene-format.md.

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object/data_origin.h"
#include "platform/object/json_read.h"

namespace engine {

class Component;
class Engine;
class SceneObject;
struct ComponentType;
struct FieldInfo;

// What a field reader may ask of the loader: objects by id in the reader's scope.
struct FieldReadContext {
  std::function<SceneObject*(const std::string& id)> resolve;  // throws DataError
  Engine* engine = nullptr;
};

class SceneLoader {
 public:
  struct Result {
    std::vector<SceneObject*> objects;  // in file order
    std::vector<std::string> problems;
    bool fatal = false;  // nothing could be built
    DataOrigins origins;  // objects of prefabs only
  };

  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  // Builds the objects of parsed scene data; `label` names it in problems.
  Result build(const nlohmann::json& root, const std::string& label);

 private:
  struct Scope {
    std::string prefix;      // "dirt3/" inside the instance dirt3
    std::string root_local;  // the prefab root's own id
    std::string root_full;   // the instance's id
    std::string file;        // the prefab's file, which holds the instance's data
  };
  // Values an instance writes over its prefab's, by the node they land in:
  // the file that wrote each, so a mistake names the file that holds it.
  struct WrittenOver {
    std::map<std::string, std::string> keys;                                    // object key -> file
    std::map<std::string, std::map<std::string, std::string>> component_fields;  // kind -> field -> file
  };
  using Overrides = std::map<const nlohmann::json*, WrittenOver>;
  using Scopes = std::vector<Scope>;  // innermost last
  // What the pending entries point into lives as long as the loader: the
  // scene's data, the parsed prefabs, the instances' written-over copies and
  // the scope chains, so a component's entry is never copied.
  struct PendingComponent {
    SceneObject* object;
    std::shared_ptr<Component> component;
    const nlohmann::json* data;
    const Scopes* scopes;
    std::string local_id;                       // the object's id as its prefab writes it
    std::string file;                           // where the component's entry is written
    std::map<std::string, std::string> fields;  // fields written over by an instance -> their file
  };
  struct PendingParent {
    SceneObject* object;
    std::string parent_id;
    const Scopes* scopes;
  };

  void build_object(const nlohmann::json& j, SceneObject* parent, const Scopes& scopes, int depth,
                    const std::string& where, const Overrides* overrides = nullptr);
  void build_instance(const nlohmann::json& j, SceneObject* parent, const Scopes& scopes, int depth,
                      const std::string& where);
  void apply_components();
  void apply_field(PendingComponent& p, const ComponentType& type, const FieldInfo& f, const nlohmann::json& v);
  SceneObject* resolve(const std::string& id, const Scopes& scopes) const;
  const nlohmann::json& prefab(const std::string& name);
  void problem(const std::string& what) { result_.problems.push_back(label_ + ": " + what); }
  // A problem in `file`: the scene's own, or a prefab's, named with the instance that uses it.
  void problem_in(const std::string& file, const std::string& what, const Scopes& scopes);
  void link_parents();

  Engine& engine_;
  std::string label_;
  Result result_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<PendingComponent> components_;
  std::vector<PendingParent> parents_;
  std::map<std::string, nlohmann::json> prefabs_;
  std::deque<nlohmann::json> instance_copies_;  // prefabs an instance writes over
  std::deque<Scopes> scope_chains_;             // the first is the scene's own (empty)
};

}  // namespace engine
