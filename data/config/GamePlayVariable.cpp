#include "data/config/GamePlayVariable.h"

// ---------------------------------------------------------------- field tables

void EvolutionVariable::Fields(eng::FieldTable<EvolutionVariable>& t) {
  ENG_FIELD_LIST(t, Capacity, ProgressPoint);
}

void GamePlayVariable::Fields(eng::FieldTable<GamePlayVariable>& t) {
  ENG_FIELD_LIST(t, EvolutionVariable);
  t.Require("EvolutionVariable");
}
