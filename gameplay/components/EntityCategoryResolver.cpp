#include "gameplay/components/EntityCategoryResolver.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "data/config/ContentDataSO.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "gameplay/components/PoolEntity.h"

namespace {
// Addresses come with downloaded content: they stay inside the assets folder.
bool IsAssetPath(const std::filesystem::path& p) {
  if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

EntityType ReadCategory(const std::string& address) {
  if (!IsAssetPath(address)) return EntityType::None;
  const auto path = eng::Application::assetsPath() / (address + ".json");
  // A template that is not there (yet: bundles arrive later) is quietly None; the loader
  // parses each one once per World and reports the broken ones.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return EntityType::None;
  std::string error;
  auto t = eng::Template::Load(path.string(), &error);
  if (!t || t->roots().empty()) return EntityType::None;
  const eng::Template::Node& root = t->nodes()[static_cast<std::size_t>(t->roots().front())];
  for (const auto& c : root.comps) {
    // A detached instance tells whether the type is a pooled entity and what a subclass
    // sets when the template leaves the field out.
    std::unique_ptr<eng::Component> probe = c.type->create();
    auto* entity = dynamic_cast<PoolEntity*>(probe.get());
    if (!entity) continue;
    EntityType type = entity->EntityType;
    if (auto it = c.fields.find("EntityType"); it != c.fields.end()) {
      eng::ReadContext ctx;
      ctx.source = t->source();
      ctx.path = root.path + ":" + c.type->name + ".EntityType";
      try {
        eng::FieldCodec<EntityType>::Read(*it, type, ctx);
      } catch (const eng::FieldError&) {
        return EntityType::None;  // the template loader refused it already
      }
    }
    return type;
  }
  return EntityType::None;
}
}  // namespace

EntityType EntityCategoryResolver::CategoryOf(const std::string& address) {
  if (address.empty() || !eng::World::CurrentOrNull()) return EntityType::None;
  return ReadCategory(address);
}

void EntityCategoryResolver::Install() {
  SpawnableObject::SetCategoryResolver([](const AssetAddress& prefab) { return CategoryOf(prefab.Address); });
}
