/*
 * Lists the fields of the launch settings, compiles their reader, and puts the running values back
 * to the defaults for the current gameplay mode.
 */
#include "data/config/MoveVariable.h"

#include "data/config/GameplayStatic.h"
#include "engine/reflect/FieldCodecs.h"

void MoveVariable::Fields(eng::FieldTable<MoveVariable>& t) {
  ENG_FIELD_LIST(t, Speed, MaxDistance, DefaultSpeed, DefaultMaxDistance, DefaultMaxDistance_TowerAttackMode);
}

// With the defaults of the struct, Speed becomes 16.7 and MaxDistance 25 in tower attack or 30 in
// any other mode.
void MoveVariable::ResetValues() {
  Speed = DefaultSpeed;
  // Tower attack plays on a shorter arena.
  MaxDistance = GameplayStatic::CurrentGameplayStatic == GameplayMode::TowerAttack ? DefaultMaxDistance_TowerAttackMode
                                                                                  : DefaultMaxDistance;
}

DOVALETH_CONFIG_READER(MoveVariable);
