#include "engine/reflect/SceneFileLoader.h"

#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"

namespace eng {

void InstallSceneFileLoader() {
  SceneManager::SetSceneFileLoader([](Scene&, const std::string& path, std::string& error) {
    OrderedJson j;
    if (!ReadJsonFile(path, j, error)) return false;
    // Parsed on each load: a scene is built once per load, and edits show up on reload.
    auto t = Template::SceneFromJson(j, path, &error);
    if (!t) return false;
    return BuildSceneObjects(*t, error);
  });
  World::Current().Service<AssetDirectory>().SetLoader<Template>(
      [](const std::string& name, std::string& error) -> std::shared_ptr<Template> {
        // Names come from scene, template and configuration files: never a path.
        auto t = Template::LoadNamed(name, &error);
        return std::const_pointer_cast<Template>(t);
      });
}

}  // namespace eng
