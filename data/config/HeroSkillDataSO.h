/*
 * Holds the hero skills and finds one by id through a lookup over the list. OnLoaded makes a
 * skill's id its list position, so reordering the list changes the ids.
 */
#pragma once
// The catalogue of hero skills.
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct SkillInfo {
  std::int32_t ID = 0;
  AssetAddress Icon;
  std::string Name;
  std::string Description;
  static void Fields(eng::FieldTable<SkillInfo>& t);
};

struct HeroSkillDataSO {
  static constexpr const char* AssetType = "HeroSkillDataSO";
  std::vector<SkillInfo> AllSkills;
  static void Fields(eng::FieldTable<HeroSkillDataSO>& t);

  // The pointer refers to an element of AllSkills, so it is not valid after the list is resized or
  // replaced.
  const SkillInfo* GetSkillById(int id) const {
    return _skillLookup.Find(AllSkills, id, [](const SkillInfo& s) { return s.ID; });
  }
  const std::vector<SkillInfo>& GetAllSkills() const { return AllSkills; }
  int GetSkillCount() const { return static_cast<int>(AllSkills.size()); }
  void OnLoaded(const ConfigCheck&) {
    for (std::size_t i = 0; i < AllSkills.size(); ++i) AllSkills[i].ID = static_cast<int>(i);
    // Drops entries keyed by the ids from before the renumbering.
    _skillLookup.Reset();
  }

 private:
  RowLookup<int> _skillLookup{RowWins::Last};
};

DOVALETH_CONFIG_READER_EXTERN(HeroSkillDataSO);
