#pragma once
// Builds a scene's objects from JSON scene data in passes: create every object
// and component in file order, then set parents, then fill fields and resolve
// references by id (all objects exist by then). No moment runs here; the
// engine activates the built objects afterwards.
//
// The format is documented in docs/scene-format.md.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class SceneObject;
struct ComponentType;
struct FieldInfo;

// A problem in scene data; the loader collects it and goes on.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
  };

  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  // Builds the objects of parsed scene data; `label` names it in problems.
  Result build(const nlohmann::json& root, const std::string& label);

 private:
  struct Scope {
    std::string prefix;      // "dirt3/" inside the instance dirt3
    std::string root_local;  // the prefab root's own id
    std::string root_full;   // the instance's id
  };
  using Scopes = std::vector<Scope>;  // innermost last
  struct PendingComponent {
    SceneObject* object;
    std::shared_ptr<Component> component;
    nlohmann::json data;
    Scopes scopes;
  };
  struct PendingParent {
    SceneObject* object;
    std::string parent_id;
    Scopes scopes;
  };

  void build_object(const nlohmann::json& j, SceneObject* parent, const Scopes& scopes, int depth,
                    const std::string& where);
  void build_instance(const nlohmann::json& j, SceneObject* parent, const Scopes& scopes, int depth,
                      const std::string& where);
  void apply_components();
  void apply_field(PendingComponent& p, const ComponentType& type, const FieldInfo& f, const nlohmann::json& v);
  SceneObject* resolve(const std::string& id, const Scopes& scopes) const;
  const nlohmann::json& prefab(const std::string& name);
  void problem(const std::string& what) { result_.problems.push_back(label_ + ": " + what); }

  Engine& engine_;
  std::string label_;
  Result result_;
  std::map<std::string, SceneObject*> ids_;
  std::vector<PendingComponent> components_;
  std::vector<PendingParent> parents_;
  std::map<std::string, nlohmann::json> prefabs_;
};

}  // namespace engine
