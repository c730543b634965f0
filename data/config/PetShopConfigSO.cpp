/*
 * Lists the fields of the pet shop packs and compiles the reader of their table.
 */
#include "data/config/PetShopConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void PetShopPackData::Fields(eng::FieldTable<PetShopPackData>& t) {
  ENG_FIELD_LIST(t, Category, Price, RewardItems, PackType, MaxPurchaseAmount);
  // Price, PackType and MaxPurchaseAmount are not required; their defaults include a Daily pack
  // with 3 purchases.
  t.Require("Category", "RewardItems");
}

void PetShopConfigSO::Fields(eng::FieldTable<PetShopConfigSO>& t) {
  ENG_FIELD_LIST(t, PetShopPacks);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(PetShopConfigSO);
