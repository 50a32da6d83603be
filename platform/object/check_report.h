#pragma once
// Collects what a scene's components require of scene data and do not get.

#include <string>
#include <vector>

#include "platform/object/data_origin.h"

namespace engine {

class Component;
class SceneObject;

class CheckReport {
 public:
  // `origins` tells where the objects built from prefabs are written.
  explicit CheckReport(std::string scene, const std::vector<SceneObject*>* objects = nullptr,
                       const DataOrigins* origins = nullptr)
      : scene_(std::move(scene)), objects_(objects), origins_(origins) {}
  // Names the component under check; set by the checker.
  void begin(const Component& c);
  void fail(const std::string& field, const std::string& problem);
  void fail_scene(const std::string& problem) { problems_.push_back(scene_ + ": " + problem); }
  const std::vector<std::string>& problems() const { return problems_; }
  // Every object of the scene in file order, for checks that compare positions.
  const std::vector<SceneObject*>& objects() const { return *objects_; }
  const std::string& scene() const { return scene_; }

 private:
  std::string scene_;
  const std::vector<SceneObject*>* objects_;
  const DataOrigins* origins_;
  const Component* component_ = nullptr;
  std::string where_;
  std::vector<std::string> problems_;
};

}  // namespace engine
