/*
 * Lists the fields of several small, unrelated config tables and compiles one reader for each of
 * them. No field here is marked as required. Limits on values, where a table has them, are checked
 * in its OnLoaded in the header.
 */
#include "data/config/RewardItemSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void RewardItemSOData::Fields(eng::FieldTable<RewardItemSOData>& t) {
  // ItemId and RewardType together form the key that RewardItemSO looks rows up by.
  ENG_FIELD_LIST(t, ItemId, RewardType, Icon, BgSprite);
}

void RewardItemSO::Fields(eng::FieldTable<RewardItemSO>& t) {
  ENG_FIELD_LIST(t, rewardItems);
}

void GunData::Fields(eng::FieldTable<GunData>& t) {
  // An Id left at 0 would look like the empty record that GetGunData returns when it finds
  // nothing.
  ENG_FIELD_LIST(t, Id, GunPrefab);
}

void GunConfigSO::Fields(eng::FieldTable<GunConfigSO>& t) {
  ENG_FIELD_LIST(t, GunList);
}

void HeroSpinWheelData::Fields(eng::FieldTable<HeroSpinWheelData>& t) {
  ENG_FIELD_LIST(t, HeroSprite, HeroID, Weight);
}

void HeroSpinWheelConfig::Fields(eng::FieldTable<HeroSpinWheelConfig>& t) {
  // Only the boost settings have defaults that do something; the wheel's own list starts empty.
  ENG_FIELD_LIST(t, HeroSpinWheelDataList, NewHeroBoostGames, NewHeroBoostChance);
}

void FreeGemConfigSO::Fields(eng::FieldTable<FreeGemConfigSO>& t) {
  // FreeInterval is the one value of this table checked on load.
  ENG_FIELD_LIST(t, FreeGemAmount, FreeInterval, AdsGemAmount, AdsLimitPerDay);
}

void FreeEnergyConfigSO::Fields(eng::FieldTable<FreeEnergyConfigSO>& t) {
  ENG_FIELD_LIST(t, AdsEnergyAmount, AdsLimitPerDay);
}

void FreePetEggConfigSO::Fields(eng::FieldTable<FreePetEggConfigSO>& t) {
  ENG_FIELD_LIST(t, AdsLimitPerDay, PetEggRewardAmount);
}

void FreePetFeedConfigSO::Fields(eng::FieldTable<FreePetFeedConfigSO>& t) {
  ENG_FIELD_LIST(t, AdsLimitPerDay, PetFeedRewardAmount);
}

void HeartConfigSO::Fields(eng::FieldTable<HeartConfigSO>& t) {
  // MaxHeart and RecoverTime must be above 0, which OnLoaded checks; GoldRefill has no such check.
  ENG_FIELD_LIST(t, MaxHeart, RecoverTime, GoldRefill);
}

void WatchAdsHeroConfigSO::Fields(eng::FieldTable<WatchAdsHeroConfigSO>& t) {
  // These names begin in lower case, unlike AdsLimitPerDay in the tables above, and must match the
  // members as spelled.
  ENG_FIELD_LIST(t, adsLimitPerDay, priceInGems);
}

void X2CardAdsConfigSO::Fields(eng::FieldTable<X2CardAdsConfigSO>& t) {
  ENG_FIELD_LIST(t, startShowTimeLine, startShowEra, adsLimitPerDay, numOfCardsPerReward, priceInGems);
}

void DiamondPieceConfig::Fields(eng::FieldTable<DiamondPieceConfig>& t) {
  // A new animation setting has to be added both here and in the struct.
  ENG_FIELD_LIST(t, spreadRadius, shootUpAngle, arcDuration, dipAmount, dipDuration, floatDelay, moveToTargetDuration,
                 scaleDuration, rotationSpeedArc, rotationSpeedToTarget);
}

void VersionDataSO::Fields(eng::FieldTable<VersionDataSO>& t) {
  ENG_FIELD_LIST(t, BundleVersion, BundleVersionCode);
}

void SupportLinksSO::Fields(eng::FieldTable<SupportLinksSO>& t) { ENG_FIELD_LIST(t, PolicyLink, TermsLink, SupportEmail); }

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(RewardItemSO);
// Each table with a reader here has its EXTERN partner at the end of the header; a new table needs
// both lines.
DOVALETH_CONFIG_READER(GunConfigSO);
DOVALETH_CONFIG_READER(HeroSpinWheelConfig);
DOVALETH_CONFIG_READER(FreeGemConfigSO);
DOVALETH_CONFIG_READER(FreeEnergyConfigSO);
DOVALETH_CONFIG_READER(FreePetEggConfigSO);
DOVALETH_CONFIG_READER(FreePetFeedConfigSO);
DOVALETH_CONFIG_READER(HeartConfigSO);
DOVALETH_CONFIG_READER(WatchAdsHeroConfigSO);
DOVALETH_CONFIG_READER(X2CardAdsConfigSO);
DOVALETH_CONFIG_READER(DiamondPieceConfig);
DOVALETH_CONFIG_READER(VersionDataSO);
DOVALETH_CONFIG_READER(SupportLinksSO);
