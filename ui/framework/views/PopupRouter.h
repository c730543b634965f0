#pragma once
// Popups over a shared dimming backdrop: every popup stays visible under the next, the
// backdrop sits just below the top popup, and a tap on it closes the top popup. One
// operation at a time, as the page router; backdrop taps are dropped while one runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/StartTask.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "ui/framework/views/IPayloadReceiver.h"
#include "ui/framework/views/ViewRecord.h"

class PopupRouter : public eng::Component {
 public:
  static constexpr float kBackdropAlpha = 0.7f;
  static constexpr float kBackdropFade = 0.3f;

  eng::Ref<eng::RectTransform> _container;
  eng::Ref<eng::Image> _backdrop;  // with a button on its object
  eng::AssetRef<IUITransition> _defaultTransition;

  void Initialize(std::shared_ptr<IUIAssetProvider> provider);
  // Default transition, no payload; the view's ViewId stays empty.
  eng::Task<void> PushAsync(std::string viewId);
  template <typename TPayload>
  eng::Task<void> PushAsync(std::string viewId, TPayload payload, std::shared_ptr<IUITransition> customTransition) {
    if (isTransitioning) co_return;
    isTransitioning = true;
    PushState state;
    try {
      eng::Task<void> loading = Load(viewId, state);
      co_await loading;
      state.view->ViewId = viewId;
      // Before Initialize: Setup runs ahead of OnInitialize and of the cached components.
      if (auto* receiver = dynamic_cast<IPayloadReceiver<TPayload>*>(state.view)) receiver->Setup(std::move(payload));
      eng::Task<void> showing = Show(state, std::move(customTransition));
      co_await showing;
    } catch (...) {
      Abandon(state);
      throw;
    }
    isTransitioning = false;
  }
  eng::Task<void> PopAsync();

  bool IsTransitioning() const { return isTransitioning; }
  const std::vector<ViewRecord>& Stack() const { return popupStack; }

  void Awake() override { UITransitionAssets::RegisterLoader(); }
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PopupRouter>& t) { ENG_FIELD_LIST(t, _container, _backdrop, _defaultTransition); }

 private:
  struct PushState {
    UIAssetHandle<UIView> handle;
    UIView* view = nullptr;
    bool loaded = false;
    bool recorded = false;
  };
  eng::Task<void> Load(std::string viewId, PushState& state);
  eng::Task<void> Show(PushState& state, std::shared_ptr<IUITransition> customTransition);
  void Abandon(PushState& state);
  std::shared_ptr<IUITransition> DefaultTransition() const;
  void FadeBackdrop(float to, bool hideAtEnd);

  std::shared_ptr<IUIAssetProvider> assetProvider;
  std::vector<ViewRecord> popupStack;
  bool isTransitioning = false;
  eng::Tween backdropFade;
};
