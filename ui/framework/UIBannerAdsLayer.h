#pragma once
// A layer that only keeps the banner's place free at the bottom of the screen: its
// initialisation, show and close are the base's.
#include "ui/framework/LayerBase.h"

class UIBannerAdsLayer : public LayerBase {
 public:
  static void Fields(eng::FieldTable<UIBannerAdsLayer>& t) { t.Base<LayerBase>(); }
};
