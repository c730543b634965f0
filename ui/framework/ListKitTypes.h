#pragma once
// Registers the list kits' component types and the item animators they hold by kind.
struct ListKitTypes {
  static void Register();
};
