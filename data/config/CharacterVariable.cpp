#include "data/config/CharacterVariable.h"

void CharacterVariable::Fields(eng::FieldTable<CharacterVariable>& t) { ENG_FIELD_LIST(t, MoveVariable); }

DOVALETH_CONFIG_READER(CharacterVariable);
