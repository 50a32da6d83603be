#pragma once
// Loads a scene without running it, resolves every reference and applies
// every component's declared requirements. A broken scene fails the build,
// not the child.

#include <string>
#include <vector>

namespace engine {

struct Project;
class TypeRegistry;

// Every problem found, each naming the file, the object and the field; empty
// when the scene is sound.
std::vector<std::string> check_scene(const Project& project, const TypeRegistry& registry, const std::string& scene);

// Every scene of the project.
std::vector<std::string> check_project(const Project& project, const TypeRegistry& registry);

}  // namespace engine
