/*
 * Lists the unlock point and free rewards of the offer and compiles its reader.
 */
#include "data/config/Offer1P1ConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

void Offer1P1ConfigSO::Fields(eng::FieldTable<Offer1P1ConfigSO>& t) {
  ENG_FIELD_LIST(t, unlockTimeLine, unlockEra, FreeRewardItems);
}

DOVALETH_CONFIG_READER(Offer1P1ConfigSO);
