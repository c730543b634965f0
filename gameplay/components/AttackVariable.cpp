/*
 * Lists the throw settings for the field table and supplies the config reader that the header
 * declares extern.
 */
#include "gameplay/components/AttackVariable.h"

#include "engine/reflect/FieldCodecs.h"

void AttackVariable::Fields(eng::FieldTable<AttackVariable>& t) {
  ENG_FIELD_LIST(t, ThrowDistance, AttackCooldown, ThrowDuration, ArcHeight, OffsetY, RotationSpeed, AnimDelaySeconds,
                 WeaponReloadDelay);
}

DOVALETH_CONFIG_READER(AttackVariable);
