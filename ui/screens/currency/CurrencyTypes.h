#pragma once
// Registers the component types of the currency bar, the flights and the reward popup.
struct CurrencyTypes {
  static void Register();
};
