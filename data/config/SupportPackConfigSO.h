#pragma once
// The support packs that may stand beside the pre-lose popup: the view template of each pack.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/IAPProductSO.h"

struct SupportPackEntry {
  IAPCategory Category = IAPCategory::None;
  // The template of the pack's view (a SupportPackBase).
  AssetAddress PackTemplate;
  static void Fields(eng::FieldTable<SupportPackEntry>& t) { ENG_FIELD_LIST(t, Category, PackTemplate); }
};

struct SupportPackConfigSO {
  static constexpr const char* AssetType = "SupportPackConfigSO";
  std::vector<SupportPackEntry> supportPacks;

  static void Fields(eng::FieldTable<SupportPackConfigSO>& t) { ENG_FIELD_LIST(t, supportPacks); }
  void OnLoaded(const ConfigCheck&) const { BuildCache(); }

  // The template of the category's pack; null when it has none. A category listed twice
  // keeps its first template.
  const AssetAddress* GetSupportPack(IAPCategory category) const;
  const std::vector<SupportPackEntry>& GetAllSupportPacks() const { return supportPacks; }
  void BuildCache() const;
  void RefreshCache() const { BuildCache(); }

 private:
  mutable std::map<IAPCategory, AssetAddress> _packCache;
};

DOVALETH_CONFIG_READER_EXTERN(SupportPackConfigSO);
