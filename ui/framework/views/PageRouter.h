#pragma once
// Full-screen pages in a stack: a push covers the current page (which then sleeps), a pop
// returns to the page below. The first page is the root and is never popped. One operation
// at a time: while one runs (IsTransitioning) every push or pop is dropped and completes at
// once. A failed push or pop ends with its failure and leaves the router usable.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/views/ViewRecord.h"

class PageRouter : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> _container;
  eng::AssetRef<IUITransition> _defaultPushTransition;
  eng::AssetRef<IUITransition> _defaultPopTransition;

  void Initialize(std::shared_ptr<IUIAssetProvider> provider) { assetProvider = std::move(provider); }
  eng::Task<void> PushAsync(std::string viewId, std::shared_ptr<IUITransition> customTransition = nullptr);
  eng::Task<void> PopAsync(std::shared_ptr<IUITransition> customTransition = nullptr);

  bool IsTransitioning() const { return isTransitioning; }
  const std::vector<ViewRecord>& Stack() const { return pageStack; }

  void Awake() override { UITransitionAssets::RegisterLoader(); }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PageRouter>& t) {
    ENG_FIELD_LIST(t, _container, _defaultPushTransition, _defaultPopTransition);
  }

 private:
  std::shared_ptr<IUIAssetProvider> assetProvider;
  std::vector<ViewRecord> pageStack;
  bool isTransitioning = false;
};
