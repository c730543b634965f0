#pragma once
// Profile avatars and frames with their prices.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct AvatarConfigSOData {
  std::int32_t ID = 0;
  AssetAddress AvatarIcon;
  ::Price Price;
  static void Fields(eng::FieldTable<AvatarConfigSOData>& t);
};

struct AvatarConfigSO {
  static constexpr const char* AssetType = "AvatarConfigSO";
  std::vector<AvatarConfigSOData> avatarConfigList;
  static void Fields(eng::FieldTable<AvatarConfigSO>& t);

  const std::map<int, const AvatarConfigSOData*>& AvatarConfigs() const {
    if (avatarConfigs.empty())
      for (auto& a : avatarConfigList) avatarConfigs.try_emplace(a.ID, &a);
    return avatarConfigs;
  }
  const AvatarConfigSOData* GetAvatarConfigByID(int id) const {
    auto& m = AvatarConfigs();
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
  }
  const AssetAddress* GetAvatarIconSpriteByID(int id) const {
    auto* a = GetAvatarConfigByID(id);
    return a ? &a->AvatarIcon : nullptr;
  }
  void OnLoaded(const ConfigCheck&) {
    for (std::size_t i = 0; i < avatarConfigList.size(); ++i) avatarConfigList[i].ID = static_cast<int>(i);
    avatarConfigs.clear();
  }

 private:
  mutable std::map<int, const AvatarConfigSOData*> avatarConfigs;
};

struct FrameConfigSOData {
  std::int32_t ID = 0;
  AssetAddress FrameIcon;
  ::Price Price;
  static void Fields(eng::FieldTable<FrameConfigSOData>& t);
};

struct FrameConfigSO {
  static constexpr const char* AssetType = "FrameConfigSO";
  std::vector<FrameConfigSOData> frameConfigList;
  static void Fields(eng::FieldTable<FrameConfigSO>& t);

  const std::map<int, const FrameConfigSOData*>& FrameConfigs() const {
    if (frameConfigs.empty())
      for (auto& a : frameConfigList) frameConfigs.try_emplace(a.ID, &a);
    return frameConfigs;
  }
  const FrameConfigSOData* GetFrameConfigByID(int id) const {
    auto& m = FrameConfigs();
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
  }
  const AssetAddress* GetFrameIconSpriteByID(int id) const {
    auto* a = GetFrameConfigByID(id);
    return a ? &a->FrameIcon : nullptr;
  }
  void OnLoaded(const ConfigCheck&) {
    for (std::size_t i = 0; i < frameConfigList.size(); ++i) frameConfigList[i].ID = static_cast<int>(i);
    frameConfigs.clear();
  }

 private:
  mutable std::map<int, const FrameConfigSOData*> frameConfigs;
};
