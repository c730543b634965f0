#pragma once
// The sound table: which clip a named sound effect plays, and how loud by default.
#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "framework/shell/AudioClipName.h"
#include "data/config/RowLookup.h"

struct SoundData {
  AudioClipName Name = AudioClipName::None;
  // A file name under assets/audio/, checked at load.
  AudioClipAddress Clip;
  float VolumeDefault = 1.f;
  static void Fields(eng::FieldTable<SoundData>& t);
};

struct SoundDataSO {
  static constexpr const char* AssetType = "SoundDataSO";
  std::vector<SoundData> soundDataList;
  static void Fields(eng::FieldTable<SoundDataSO>& t);

  // The row of a name, or null. The lookup is built on first use (the first row of a name
  // wins) and follows later changes to the list by itself; RebuildCache builds it at once.
  const SoundData* GetSoundData(AudioClipName name) const;
  // Empty search text: a copy of the whole list. Otherwise the rows whose name contains the
  // text, ignoring letter case, in list order.
  std::vector<SoundData> GetSoundDataByName(const std::string& search) const;
  void RebuildCache() const;

  // A name twice, an unset clip or a volume below 0 is an error naming the row; the lookup
  // is dropped.
  void OnLoaded(const ConfigCheck& c);

 private:
  // Name to row index: indices stay valid when the list grows.
  static AudioClipName NameOf(const SoundData& d) { return d.Name; }
  RowLookup<AudioClipName> _soundDataCache;
};

DOVALETH_CONFIG_READER_EXTERN(SoundDataSO);
