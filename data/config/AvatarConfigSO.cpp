/*
 * Names the config fields of the avatar and frame catalogues and compiles their two readers, which
 * the header only declares.
 */
#include "data/config/AvatarConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void AvatarConfigSOData::Fields(eng::FieldTable<AvatarConfigSOData>& t) {
  // The ID read here does not last: OnLoaded replaces it with the row's position, as it does for
  // frames.
  ENG_FIELD_LIST(t, ID, AvatarIcon, Price);
}

void AvatarConfigSO::Fields(eng::FieldTable<AvatarConfigSO>& t) {
  ENG_FIELD_LIST(t, avatarConfigList);
}

void FrameConfigSOData::Fields(eng::FieldTable<FrameConfigSOData>& t) {
  ENG_FIELD_LIST(t, ID, FrameIcon, Price);
}

void FrameConfigSO::Fields(eng::FieldTable<FrameConfigSO>& t) {
  ENG_FIELD_LIST(t, frameConfigList);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(AvatarConfigSO);
DOVALETH_CONFIG_READER(FrameConfigSO);
