#pragma once
// What the shop layer opens with: false from the main menu (a root screen with the navigation
// bar), true during a run (a full-screen layer).
struct UIShopData {
  bool ShopFullScreen = false;
};
