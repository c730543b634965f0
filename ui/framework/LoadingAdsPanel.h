#pragma once
// The covering panel shown while a rewarded ad is being fetched.
#include "ui/framework/LoadingPanelBase.h"

class LoadingAdsPanel : public LoadingPanelBase {
 public:
  static void Fields(eng::FieldTable<LoadingAdsPanel>& t) { t.Base<LoadingPanelBase>(); }
};
