#pragma once
// Where an object built from a prefab is written, so that a problem names
// the file that holds the mistake: the prefab's file, the object's id there
// and the instance; the fields an instance wrote over (kind -> field ->
// file; "type" when it added the whole component).

#include <map>
#include <string>

namespace engine {

class SceneObject;

struct DataOrigin {
  std::string file;
  std::string local_id;
  std::string instance;
  std::map<std::string, std::map<std::string, std::string>> written;
};

using DataOrigins = std::map<const SceneObject*, DataOrigin>;

}  // namespace engine
