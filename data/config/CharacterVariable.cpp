/*
 * Declares MoveVariable, a reference to another asset, as the only configured field.
 */
#include "data/config/CharacterVariable.h"

#include "engine/reflect/FieldCodecs.h"

void CharacterVariable::Fields(eng::FieldTable<CharacterVariable>& t) { ENG_FIELD_LIST(t, MoveVariable); }

DOVALETH_CONFIG_READER(CharacterVariable);
