/*
 * Maps layer types to template files and loads them on request. OnLoaded checks the configured
 * rows, the dictionary is built from them at first use, and GetLayerBase turns a type into an
 * address, a file and finally a template. The check and the load share TemplateFile, so they
 * accept the same addresses.
 */
#include "ui/framework/LayerReferenceSO.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/storage/FileUtil.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerPreloadData.h"

namespace {

// A layer's template file: the address inside the assets folder, never a path out of it.
std::optional<std::filesystem::path> TemplateFile(const std::string& address) {
  // The extension is added below, so an address that already has it would end in ".json.json"; it
  // is refused instead.
  if (std::filesystem::path(address).extension() == ".json") return std::nullopt;
  auto file = eng::FileUtil::Inside(eng::Application::assetsPath(), address);
  if (file) *file += ".json";
  return file;
}

}  // namespace

void LayerReferenceData::Fields(eng::FieldTable<LayerReferenceData>& t) {
  ENG_FIELD_LIST(t, layerType, layerBase);
  t.Require("layerType", "layerBase");
}

void LayerPreloadData::Fields(eng::FieldTable<LayerPreloadData>& t) { ENG_FIELD_LIST(t, layerType, layerBase); }

void LayerReferenceSO::Fields(eng::FieldTable<LayerReferenceSO>& t) { ENG_FIELD_LIST(t, layerReferenceList); }

void LayerReferenceSO::OnLoaded(const ConfigCheck& c) const {
  for (std::size_t i = 0; i < layerReferenceList.size(); ++i) {
    const auto& row = layerReferenceList[i];
    const std::string field = "layerReferenceList[" + std::to_string(i) + "]";
    if (row.layerType == LayerType::None) c.Fail(field + ".layerType", "must name a layer");
    if (!row.layerBase.IsSet())
      c.Fail(field + ".layerBase", "must name a template");
    else if (!TemplateFile(row.layerBase.Address))
      c.Fail(field + ".layerBase", "'" + row.layerBase.Address + "' is not a name inside the assets folder");
  }
}

const std::map<LayerType, std::string>& LayerReferenceSO::LayerBaseDictionary() {
  // Built once, so rows changed afterwards are not picked up. If a type occurs twice, the later
  // row wins.
  if (_layerReferenceDic.empty()) {
    std::map<LayerType, std::string> map;
    for (const auto& row : layerReferenceList) map[row.layerType] = row.layerBase.Address;
    _layerReferenceDic = std::move(map);
  }
  return _layerReferenceDic;
}

// Returns null in three cases: a type with no row, which is not logged, and an unusable address or
// a failed load, which are. Nothing is cached here, so each call loads again.
std::shared_ptr<const eng::Template> LayerReferenceSO::GetLayerBase(LayerType layerType) {
  const auto& map = LayerBaseDictionary();
  auto it = map.find(layerType);
  if (it == map.end()) return nullptr;
  const auto file = TemplateFile(it->second);
  if (!file) {
    eng::Log::Error("layer {}: '{}' is not a name inside the assets folder", eng::EnumName(layerType), it->second);
    return nullptr;
  }
  std::string error;
  auto t = eng::Template::Load(file->string(), &error);
  if (!t) eng::Log::Error("layer {}: template '{}' does not load: {}", eng::EnumName(layerType), it->second, error);
  return t;
}

DOVALETH_CONFIG_READER(LayerReferenceSO);
