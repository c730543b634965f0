#pragma once
// Registers the component types of the currency bar, the flights and the reward popup.
struct CurrencyTypes {
  static void Register();
  // The configuration asset types defined here (part of Register; needs no World).
  static void RegisterConfigAssets();
};
