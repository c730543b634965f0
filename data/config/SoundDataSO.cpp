/*
 * Answers sound rows by name through a position lookup, searches them by text and checks the table
 * at load. Loading drops the lookup, so the first GetSoundData afterwards builds it from the rows
 * as they then stand. The pointer it gives leads into soundDataList itself and does not outlast a
 * reallocation of that list.
 */
#include "data/config/SoundDataSO.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/reflect/FieldCodecs.h"

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}
}  // namespace

const SoundData* SoundDataSO::GetSoundData(AudioClipName name) const {
  return _soundDataCache.Find(soundDataList, name, NameOf);
}

void SoundDataSO::RebuildCache() const {
  // Without the reset, Positions would keep an index built for the same address and size, even if
  // names were rewritten in place.
  _soundDataCache.Reset();
  _soundDataCache.Positions(soundDataList, NameOf);
}

std::vector<SoundData> SoundDataSO::GetSoundDataByName(const std::string& search) const {
  if (search.empty()) return soundDataList;
  const std::string needle = Lower(search);
  std::vector<SoundData> out;
  for (const SoundData& d : soundDataList)
    if (Lower(eng::EnumName(d.Name)).find(needle) != std::string::npos) out.push_back(d);
  return out;
}

void SoundDataSO::OnLoaded(const ConfigCheck& c) {
  std::map<AudioClipName, std::size_t> first;
  for (std::size_t i = 0; i < soundDataList.size(); ++i) {
    const SoundData& d = soundDataList[i];
    const std::string row = "soundDataList[" + std::to_string(i) + "]";
    // try_emplace keeps the earliest index: a name in rows 2 and 5 fails at row 5, and the message
    // points back to row 2.
    auto [at, fresh] = first.try_emplace(d.Name, i);
    if (!fresh)
      c.Fail(row + ".Name",
             "'" + std::string(eng::EnumName(d.Name)) + "' already has row " + std::to_string(at->second));
    if (!d.Clip.IsSet()) c.Fail(row + ".Clip", "a sound needs a clip");
    // NaN is not below 0, so the finite check has to catch it; a volume of 0 passes.
    if (!std::isfinite(d.VolumeDefault) || d.VolumeDefault < 0.f) c.Fail(row + ".VolumeDefault", "must be 0 or more");
  }
  _soundDataCache.Reset();
}

// ---------------------------------------------------------------- field tables

void SoundData::Fields(eng::FieldTable<SoundData>& t) {
  ENG_FIELD_LIST(t, Name, Clip, VolumeDefault);
  t.Require("Name", "Clip");
}

void SoundDataSO::Fields(eng::FieldTable<SoundDataSO>& t) {
  ENG_FIELD_LIST(t, soundDataList);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(SoundDataSO);
