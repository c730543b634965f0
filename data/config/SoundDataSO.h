#pragma once
// The sound table: clip and default volume by sound name.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/shell/AudioClipName.h"

struct SoundData {
  AudioClipName Name = AudioClipName::None;
  std::shared_ptr<eng::AudioClip> Clip;
  float VolumeDefault = 1.f;
};

class SoundDataSO {
 public:
  std::vector<SoundData> soundDataList;

  // The entry for a name, or null. The first call builds the lookup (the first row of a name
  // wins); later changes to the list need RebuildCache.
  const SoundData* GetSoundData(AudioClipName name) {
    if (!built_) RebuildCache();
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : &soundDataList[it->second];
  }
  void RebuildCache() {
    cache_.clear();
    for (std::size_t i = 0; i < soundDataList.size(); ++i) cache_.emplace(soundDataList[i].Name, i);
    built_ = true;
  }

 private:
  std::map<AudioClipName, std::size_t> cache_;
  bool built_ = false;
};
