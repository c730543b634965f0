/*
 * Lists the fields of a ticket config for reflection and defines the type's config reader.
 */
#include "ui/screens/currency/TicketConfigSO.h"

#include "data/config/ConfigLoader.h"
#include "engine/reflect/FieldCodecs.h"

void TicketConfigSO::Fields(eng::FieldTable<TicketConfigSO>& t) {
  ENG_FIELD_LIST(t, TicketType, MaxQuantity, Icon, RecoverTime, ChallengeMode);
}

DOVALETH_CONFIG_READER(TicketConfigSO);
