/*
 * Reports the main menu as the tab's own layer and adds no reflected fields to those of the base
 * toggle.
 */
#pragma once
// The home tab: opens the main menu.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/BottomNavToggle.h"

class HomeToggle : public BottomNavToggle {
 public:
  static void Fields(eng::FieldTable<HomeToggle>& t) { t.Base<BottomNavToggle>(); }
  void OnClick() override;
  LayerType ScreenLayer() const override { return LayerType::MainMenuLayer; }
};
