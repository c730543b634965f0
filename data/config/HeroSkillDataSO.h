#pragma once
// The catalogue of hero skills.
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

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

  const SkillInfo* GetSkillById(int id) const {
    if (_skillLookup.empty())
      for (auto& s : AllSkills) _skillLookup[s.ID] = &s;
    auto it = _skillLookup.find(id);
    return it == _skillLookup.end() ? nullptr : it->second;
  }
  const std::vector<SkillInfo>& GetAllSkills() const { return AllSkills; }
  int GetSkillCount() const { return static_cast<int>(AllSkills.size()); }
  void OnLoaded(const ConfigCheck&) {
    for (std::size_t i = 0; i < AllSkills.size(); ++i) AllSkills[i].ID = static_cast<int>(i);
    _skillLookup.clear();
  }

 private:
  mutable std::unordered_map<int, const SkillInfo*> _skillLookup;
};
