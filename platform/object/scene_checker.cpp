/*
 * Turns a scene file into a list of problem lines. check_scene parses the file, has a SceneLoader
 * build its objects in a temporary Engine, then runs the checks of each component's type, which
 * write into a CheckReport. Load problems come first in the list and check problems after them.
 * The report works on one current component, so begin has to run before that component's checks
 * call fail.
 */
#include "platform/object/scene_checker.h"

#include <map>

#include "platform/object/check_report.h"
#include "platform/object/engine.h"
#include "platform/object/json_errors.h"
#include "platform/object/scene_loader.h"
#include "platform/object/scene_object.h"
#include "platform/settings/settings_store.h"

namespace engine {

void CheckReport::begin(const Component& c) {
  component_ = &c;
  where_ = "object '" + c.object().data_id() + "': " + c.type_name();
}

// A mistake inside a prefab names the prefab's file and the object by its id
// there, then the instance; a value the instance wrote over names its file.
void CheckReport::fail(const std::string& field, const std::string& problem) {
  // Without origins or a component this iterator is only a placeholder; the condition below tests
  // both pointers first, so the placeholder is not compared with end().
  const auto origin = origins_ && component_ ? origins_->find(&component_->object()) : DataOrigins::const_iterator{};
  if (!origins_ || !component_ || origin == origins_->end()) {
    problems_.push_back(scene_ + ": " + where_ + "." + field + ": " + problem);
    return;
  }
  const DataOrigin& o = origin->second;
  std::string file = o.file;
  // A 'type' entry marks a component that the instance added as a whole, so it is looked at last
  // and wins over the entry of the single field.
  if (auto kind = o.written.find(component_->type_name()); kind != o.written.end()) {
    if (auto f = kind->second.find(field); f != kind->second.end()) file = f->second;
    if (auto t = kind->second.find("type"); t != kind->second.end()) file = t->second;
  }
  if (file == scene_) {
    problems_.push_back(scene_ + ": " + where_ + "." + field + ": " + problem);
    return;
  }
  problems_.push_back(file + ": object '" + o.local_id + "': " + component_->type_name() + "." + field + ": " +
                      problem + " (instance '" + o.instance + "' in " + scene_ + ")");
}

std::vector<std::string> check_scene(const Project& project, const TypeRegistry& registry, const std::string& scene) {
  const std::string label = project.scene_path(scene).string();
  nlohmann::json data;
  try {
    data = parse_json_file(project.scene_path(scene));
  } catch (const std::runtime_error& e) {
    return {e.what()};
  }
  // Declared before the engine, which is given a reference to it, so that it is destroyed after
  // the engine.
  auto settings = SettingsStore::in_memory();
  Engine engine(project, registry, *settings);
  SceneLoader loader(engine);
  SceneLoader::Result built = loader.build(data, label);
  std::vector<std::string> problems = built.problems;

  // The loader and the report need the same label: fail compares it with the files in the origins
  // to tell the scene's own data from a prefab's.
  CheckReport report(label, &built.objects, &built.origins);
  // A scene with nothing in it shows nothing and leads nowhere: the journey would stop there.
  if (!built.fatal && built.objects.empty()) report.fail_scene("holds no objects: nothing is shown and nothing leads on");
  std::map<const ComponentType*, int> counts;
  for (SceneObject* o : built.objects) {
    for (const auto& c : o->components()) {
      ++counts[&c->type()];
      report.begin(*c);
      for (const auto& check : c->type().checks) {
        try {
          check(*c, report);
        } catch (const std::exception& e) {
          // A check that throws costs only itself: its message is kept under the field '?', and
          // the remaining checks still run.
          report.fail("?", e.what());
        }
      }
    }
  }
  for (const ComponentType* t : registry.all()) {
    if (t->one_per_scene && counts[t] > 1) {
      report.fail_scene("holds " + std::to_string(counts[t]) + " " + t->name + " components; exactly one is allowed");
    }
  }
  problems.insert(problems.end(), report.problems().begin(), report.problems().end());
  return problems;
}

std::vector<std::string> check_project(const Project& project, const TypeRegistry& registry) {
  std::vector<std::string> all;
  for (const auto& s : project.scenes) {
    auto p = check_scene(project, registry, s);
    all.insert(all.end(), p.begin(), p.end());
  }
  return all;
}

}  // namespace engine
