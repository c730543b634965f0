/*
 * Lists the one field of the shared throw settings for their configuration reader.
 */
#include "gameplay/enemies/EnemyVariable.h"

#include "engine/reflect/FieldCodecs.h"

void EnemyVariable::Fields(eng::FieldTable<EnemyVariable>& t) { ENG_FIELD_LIST(t, AttackVariable); }

DOVALETH_CONFIG_READER(EnemyVariable);
