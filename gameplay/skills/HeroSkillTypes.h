#pragma once
// Registers the hero skill system, the hero attacker and the seven skill settings by name, and
// drops the skill records whenever the pools are cleared for a new level.
struct HeroSkillTypes {
  static void Register();
};
