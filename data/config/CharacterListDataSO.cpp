#include "data/config/CharacterListDataSO.h"

#include <climits>

const std::map<int, const CharacterData*>& CharacterListDataSO::GetCharacterLookup() const {
  if (_characterLookup.empty()) {
    _lookupOrder.clear();
    for (auto& c : Characters) {
      if (!_characterLookup.count(c.CharacterLevel)) _lookupOrder.push_back(c.CharacterLevel);
      _characterLookup[c.CharacterLevel] = &c;  // the last row of a level wins
    }
  }
  return _characterLookup;
}

const CharacterData* CharacterListDataSO::GetCharacterByIdOrLevel(int level) const {
  const auto& lookup = GetCharacterLookup();
  if (lookup.empty()) return nullptr;
  if (auto it = lookup.find(level); it != lookup.end()) return it->second;
  long long candidate = LLONG_MIN;
  for (int key : _lookupOrder)
    if (key > candidate && candidate < level) candidate = key;
  return lookup.at(static_cast<int>(candidate));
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
