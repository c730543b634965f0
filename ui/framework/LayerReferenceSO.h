#pragma once
// Which template each layer type is made from. Designers edit the list; the map is built
// from it on first use (a later row of one type replaces an earlier one) and kept.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigLoader.h"
#include "ui/framework/LayerReferenceData.h"

namespace eng {
class Template;
}

struct LayerReferenceSO {
  static constexpr const char* AssetType = "LayerReferenceSO";
  std::vector<LayerReferenceData> layerReferenceList;
  static void Fields(eng::FieldTable<LayerReferenceSO>& t);

  // Type to template address; rebuilt only while empty.
  const std::map<LayerType, std::string>& LayerBaseDictionary();
  // The parsed template of the type, or null (none listed, or it fails to load: logged).
  std::shared_ptr<const eng::Template> GetLayerBase(LayerType layerType);

  // Every row names a type and an address.
  void OnLoaded(const ConfigCheck& c) const;

 private:
  std::map<LayerType, std::string> _layerReferenceDic;
};

DOVALETH_CONFIG_READER_EXTERN(LayerReferenceSO);
