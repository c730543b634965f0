#include "data/config/GamePlayVariable.h"

// ---------------------------------------------------------------- field tables

void EvolutionVariable::Fields(eng::FieldTable<EvolutionVariable>& t) {
  ENG_FIELD_LIST(t, Capacity, ProgressPoint);
}

void GamePlayVariable::Fields(eng::FieldTable<GamePlayVariable>& t) {
  ENG_FIELD_LIST(t, CharacterVariable, EvolutionVariable);
  t.Require("EvolutionVariable");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(EvolutionVariable);
DOVALETH_CONFIG_READER(GamePlayVariable);
