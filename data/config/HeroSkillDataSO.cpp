/*
 * Registers the fields of the skill catalogue with the config reader; the ID read for a skill is
 * later replaced by its position in the list.
 */
#include "data/config/HeroSkillDataSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void SkillInfo::Fields(eng::FieldTable<SkillInfo>& t) {
  ENG_FIELD_LIST(t, ID, Icon, Name, Description);
}

void HeroSkillDataSO::Fields(eng::FieldTable<HeroSkillDataSO>& t) {
  ENG_FIELD_LIST(t, AllSkills);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(HeroSkillDataSO);
