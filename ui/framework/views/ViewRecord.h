#pragma once
// One entry of a router's stack: the view made for it and the handle of its template.
#include "engine/core/Ref.h"
#include "ui/framework/views/IUIAssetProvider.h"
#include "ui/framework/views/UIView.h"

struct ViewRecord {
  eng::Ref<UIView> View;
  UIAssetHandle<UIView> AssetHandle;
};
