#pragma once
// Registers the squad screen's and the hero screens' component types with the template loader.
struct HeroTypes {
  static void Register();
};
