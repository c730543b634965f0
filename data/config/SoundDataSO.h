#pragma once
// The sound table: each named sound effect with its clip and default volume.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "framework/shell/AudioClipName.h"

struct SoundData {
  AudioClipName Name = AudioClipName::None;
  AudioClipAddress Clip;
  float VolumeDefault = 1.f;
  static void Fields(eng::FieldTable<SoundData>& t) {
    ENG_FIELD_LIST(t, Name, Clip, VolumeDefault);
    t.Require("Name", "Clip");
  }
};

struct SoundDataSO {
  static constexpr const char* AssetType = "SoundDataSO";
  std::vector<SoundData> soundDataList;
  ENG_FIELDS(SoundDataSO, soundDataList)

  const SoundData* GetSoundData(AudioClipName name) const {
    if (!_built) RebuildCache();
    auto it = _soundDataCache.find(name);
    return it == _soundDataCache.end() ? nullptr : it->second;
  }
  void RebuildCache() const {
    _soundDataCache.clear();
    for (auto& s : soundDataList) _soundDataCache.try_emplace(s.Name, &s);
    _built = true;
  }
  // Rows whose name contains the text, ignoring letter case; all rows for empty text.
  std::vector<SoundData> GetSoundDataByName(const std::string& search) const {
    if (search.empty()) return soundDataList;
    auto lower = [](std::string s) {
      std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
      return s;
    };
    const std::string want = lower(search);
    std::vector<SoundData> out;
    for (auto& s : soundDataList)
      if (lower(std::string(eng::EnumName(s.Name))).find(want) != std::string::npos) out.push_back(s);
    return out;
  }
  void OnLoaded(const ConfigCheck&) { _built = false; }

 private:
  mutable std::map<AudioClipName, const SoundData*> _soundDataCache;
  mutable bool _built = false;
};
