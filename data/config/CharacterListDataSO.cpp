/*
 * Finds a character row by its level, falling back to another row when no level matches, and
 * declares the fields read from files. The lookups share _characterLookup, which OnValidate resets
 * after renumbering the rows.
 */
#include "data/config/CharacterListDataSO.h"

#include <climits>

#include "engine/reflect/FieldCodecs.h"

std::map<int, const CharacterData*> CharacterListDataSO::GetCharacterLookup() const {
  std::map<int, const CharacterData*> out;
  for (auto& [level, i] : _characterLookup.Positions(Characters, LevelOf)) out.emplace(level, &Characters[i]);
  return out;
}

const CharacterData* CharacterListDataSO::GetCharacterByIdOrLevel(int level) const {
  if (Characters.empty()) return nullptr;
  if (auto* exact = _characterLookup.Find(Characters, level, LevelOf)) return exact;
  // Levels in table order (a repeated level changes nothing: the candidate only grows).
  long long candidate = LLONG_MIN;
  // The first row is always taken, since any int level exceeds LLONG_MIN, and growth stops once
  // the candidate reaches the asked level. With rows 1, 2, 3, asking for 5 ends at 3 and asking
  // for 0 stays at 1.
  for (const CharacterData& c : Characters)
    if (c.CharacterLevel > candidate && candidate < level) candidate = c.CharacterLevel;
  return _characterLookup.Find(Characters, static_cast<int>(candidate), LevelOf);
}

// ---------------------------------------------------------------- field tables

void CharacterCardData::Fields(eng::FieldTable<CharacterCardData>& t) {
  ENG_FIELD_LIST(t, Material, Sprite);
}

void CharacterData::Fields(eng::FieldTable<CharacterData>& t) {
  ENG_FIELD_LIST(t, CharacterLevel, CharacterPrefab, CardData, WeaponPrefab, ShieldPrefab, Damage);
}

void CharacterListDataSO::Fields(eng::FieldTable<CharacterListDataSO>& t) {
  ENG_FIELD_LIST(t, CardPrefab, Characters);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(CharacterListDataSO);
