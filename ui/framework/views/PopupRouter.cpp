/*
 * Shows popups above one backdrop image, which is moved among the siblings as popups come and go.
 * A push runs Load, then Show, and both note their progress in a PushState; if either throws,
 * Abandon reads it to undo just the steps that were reached. A pop plays the exit, moves or fades
 * the backdrop, then drops the record, destroys the view and releases its handle.
 */
#include "ui/framework/views/PopupRouter.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/widgets/Button.h"

void PopupRouter::Initialize(std::shared_ptr<IUIAssetProvider> provider) {
  assetProvider = std::move(provider);
  if (!_backdrop) return;
  _backdrop->gameObject()->SetActive(false);
  _backdrop->SetColor(eng::Color(0.f, 0.f, 0.f, 0.f));
  // The tap starts a pop as a task of its own and discards the result, so nobody waits for it
  // here.
  if (eng::Button* button = _backdrop->gameObject()->GetComponent<eng::Button>())
    button->onClick.AddListener(this, [this] { (void)eng::StartTask(this, PopAsync()); });
}

std::shared_ptr<IUITransition> PopupRouter::DefaultTransition() const {
  return _defaultTransition.empty() ? nullptr : _defaultTransition.Get();
}

void PopupRouter::FadeBackdrop(float to, bool hideAtEnd) {
  // A later fade replaces an earlier one, so an old fade-out cannot hide a new backdrop.
  backdropFade.Kill();
  eng::Image* image = _backdrop.Get();
  if (image == nullptr) return;
  backdropFade = eng::UiTween::Fade(image, to, kBackdropFade).SetEase(eng::Ease::Linear).SetLink(this);
  if (hideAtEnd) backdropFade.OnComplete([image] { image->gameObject()->SetActive(false); });
}

// The state is a reference into the frame of the calling PushAsync, which awaits this task, so it
// stays valid across the waits and keeps its values when this throws.
eng::Task<void> PopupRouter::Load(std::string viewId, PushState& state) {
  if (!assetProvider) throw std::logic_error("PopupRouter: Initialize it with an asset provider before pushing");
  eng::Task<UIAssetHandle<UIView>> load = eng::StartTask(this, assetProvider->LoadAsync<UIView>(viewId, {}));
  state.handle = co_await load;
  state.loaded = true;
  if (!state.handle.Asset) throw std::runtime_error("PopupRouter: the template '" + viewId + "' has no view");
  state.view = assetProvider->Instantiate(state.handle.Asset.Get(), _container ? _container.Get() : transform());
  if (state.view == nullptr) throw std::runtime_error("PopupRouter: the view '" + viewId + "' could not be created");
}

eng::Task<void> PopupRouter::Show(PushState& state, std::shared_ptr<IUITransition> customTransition) {
  UIView* view = state.view;
  view->Initialize();
  // The order of these two moves matters. From [backdrop, P1, P2], with P2 new, the first gives
  // [P1, P2, backdrop] and the second [P1, backdrop, P2].
  if (_backdrop) _backdrop->transform()->SetAsLastSibling();
  view->transform()->SetAsLastSibling();
  // Recorded before the enter animation, so the size check below counts this popup; recorded tells
  // Abandon to take the entry out again.
  popupStack.push_back(ViewRecord{view, state.handle});
  state.recorded = true;
  // Only the first popup fades the backdrop in; for later ones it is already showing.
  if (popupStack.size() == 1 && _backdrop) {
    _backdrop->gameObject()->SetActive(true);
    eng::Color c = _backdrop->color();
    c.a = 0.f;
    _backdrop->SetColor(c);
    FadeBackdrop(kBackdropAlpha, false);  // not awaited
  }
  std::shared_ptr<IUITransition> transition = customTransition ? customTransition : DefaultTransition();
  eng::Task<void> enter = view->EnterAsync(transition, true);
  co_await enter;
}

void PopupRouter::Abandon(PushState& state) {
  isTransitioning = false;
  if (state.recorded) {
    for (auto it = popupStack.begin(); it != popupStack.end(); ++it)
      if (it->View.Get() == state.view) {
        popupStack.erase(it);
        break;
      }
    // With other popups left the backdrop stays up, since they still need it.
    if (popupStack.empty() && _backdrop) FadeBackdrop(0.f, true);
  }
  if (state.view != nullptr && state.view->IsAlive()) eng::Object::Destroy(state.view->gameObject());
  if (assetProvider && state.loaded) assetProvider->Release(state.handle);
}

eng::Task<void> PopupRouter::PushAsync(std::string viewId) {
  if (isTransitioning) co_return;
  isTransitioning = true;
  PushState state;
  try {
    eng::Task<void> loading = Load(viewId, state);
    co_await loading;
    eng::Task<void> showing = Show(state, nullptr);
    co_await showing;
  } catch (...) {
    Abandon(state);
    throw;
  }
  isTransitioning = false;
}

eng::Task<void> PopupRouter::PopAsync() {
  if (isTransitioning || popupStack.empty()) co_return;
  isTransitioning = true;
  // Copied because the record is erased before its view is destroyed and its handle released.
  ViewRecord current = popupStack.back();
  try {
    UIView* view = current.View.Get();
    eng::Task<void> exit;
    if (view != nullptr) exit = view->ExitAsync(DefaultTransition(), true);
    if (popupStack.size() == 1) {
      // Not awaited, so the backdrop fades while the last popup is leaving.
      FadeBackdrop(0.f, true);
    } else if (_backdrop) {
      // Just below the popup that becomes the top one.
      UIView* under = popupStack[popupStack.size() - 2].View.Get();
      if (under != nullptr) {
        const int underIndex = under->transform()->GetSiblingIndex();
        const int backdropIndex = _backdrop->transform()->GetSiblingIndex();
        // Taking the backdrop out from below shifts the popup down by one, hence the two cases. In
        // [P1, backdrop, P2] the popup is at 0 and the backdrop goes to 0, giving [backdrop, P1,
        // P2]. With the backdrop at 0 and the popup at 2, it goes to 1, and the popup ends up at 2
        // again, just above it.
        _backdrop->transform()->SetSiblingIndex(backdropIndex < underIndex ? underIndex - 1 : underIndex);
      }
    }
    if (view != nullptr) co_await exit;
  } catch (...) {
    isTransitioning = false;
    throw;
  }
  popupStack.pop_back();
  if (UIView* view = current.View.Get()) eng::Object::Destroy(view->gameObject());
  if (assetProvider) assetProvider->Release(current.AssetHandle);
  isTransitioning = false;
}
