/*
 * Holds two catalogues built alike, one of avatars and one of frames, and finds their rows by id.
 * OnLoaded numbers the rows by position and then resets the RowLookup, which reads ids through
 * KeyOf. Lookups hand out pointers into the lists, not copies, so a caller must not keep them past
 * a change to the list.
 */
#pragma once
// Profile avatars and frames with their prices.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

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

  // Avatars by id, the first of an id winning; valid until the list changes.
  std::map<int, const AvatarConfigSOData*> AvatarConfigs() const {
    // Built anew on each call; for a single id, GetAvatarConfigByID avoids making the map.
    std::map<int, const AvatarConfigSOData*> out;
    for (auto& [id, i] : avatarConfigs.Positions(avatarConfigList, KeyOf)) out.emplace(id, &avatarConfigList[i]);
    return out;
  }
  const AvatarConfigSOData* GetAvatarConfigByID(int id) const { return avatarConfigs.Find(avatarConfigList, id, KeyOf); }
  // Null when no avatar has the id, so callers test the result before using the icon.
  const AssetAddress* GetAvatarIconSpriteByID(int id) const {
    auto* a = GetAvatarConfigByID(id);
    return a ? &a->AvatarIcon : nullptr;
  }
  void OnLoaded(const ConfigCheck&) {
    // Ids follow the order of the list, whatever the data gave: the first row is 0, the fourth is
    // 3. The reset has to come after the loop, or the lookup could answer by the earlier ids.
    for (std::size_t i = 0; i < avatarConfigList.size(); ++i) avatarConfigList[i].ID = static_cast<int>(i);
    avatarConfigs.Reset();
  }

 private:
  static int KeyOf(const AvatarConfigSOData& a) { return a.ID; }
  RowLookup<int> avatarConfigs;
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

  // Frames by id, the first of an id winning; valid until the list changes.
  std::map<int, const FrameConfigSOData*> FrameConfigs() const {
    std::map<int, const FrameConfigSOData*> out;
    for (auto& [id, i] : frameConfigs.Positions(frameConfigList, KeyOf)) out.emplace(id, &frameConfigList[i]);
    return out;
  }
  const FrameConfigSOData* GetFrameConfigByID(int id) const { return frameConfigs.Find(frameConfigList, id, KeyOf); }
  // Points at the icon inside the frame's row; null for an unknown id.
  const AssetAddress* GetFrameIconSpriteByID(int id) const {
    auto* a = GetFrameConfigByID(id);
    return a ? &a->FrameIcon : nullptr;
  }
  void OnLoaded(const ConfigCheck&) {
    // Same numbering as for avatars, counted separately, so avatar 2 and frame 2 are unrelated
    // rows.
    for (std::size_t i = 0; i < frameConfigList.size(); ++i) frameConfigList[i].ID = static_cast<int>(i);
    frameConfigs.Reset();
  }

 private:
  static int KeyOf(const FrameConfigSOData& a) { return a.ID; }
  RowLookup<int> frameConfigs;
};

DOVALETH_CONFIG_READER_EXTERN(AvatarConfigSO);
DOVALETH_CONFIG_READER_EXTERN(FrameConfigSO);
