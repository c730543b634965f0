/*
 * Runs a stack of pages in which a push loads, creates and animates in a new view, and a pop
 * animates back to the one below. Both set isTransitioning before their first wait and clear it on
 * success and on failure alike. The stack changes only after the animations have finished, so a
 * failed operation leaves its records as they were.
 */
#include "ui/framework/views/PageRouter.h"

#include <stdexcept>

#include "engine/async/StartTask.h"
#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"

namespace {
std::shared_ptr<IUITransition> Or(std::shared_ptr<IUITransition> custom, const eng::AssetRef<IUITransition>& fallback) {
  if (custom) return custom;
  // An unnamed default yields null, which the views take as no animation.
  return fallback.empty() ? nullptr : fallback.Get();
}
}  // namespace

eng::Task<void> PageRouter::PushAsync(std::string viewId, std::shared_ptr<IUITransition> customTransition) {
  if (isTransitioning) co_return;
  isTransitioning = true;
  UIAssetHandle<UIView> handle;
  UIView* view = nullptr;
  bool loaded = false;
  try {
    if (!assetProvider) throw std::logic_error("PageRouter: Initialize it with an asset provider before pushing");
    eng::Task<UIAssetHandle<UIView>> load = eng::StartTask(this, assetProvider->LoadAsync<UIView>(viewId, {}));
    handle = co_await load;
    // Set only once the load has returned, so the catch block releases a handle only if there is
    // one to give back.
    loaded = true;
    if (!handle.Asset) throw std::runtime_error("PageRouter: the template '" + viewId + "' has no view");
    // Without a container the page becomes a child of the router's own transform.
    view = assetProvider->Instantiate(handle.Asset.Get(), _container ? _container.Get() : transform());
    if (view == nullptr) throw std::runtime_error("PageRouter: the view '" + viewId + "' could not be created");
    view->ViewId = viewId;
    view->Initialize();
    view->transform()->SetAsLastSibling();
    ViewRecord record{view, handle};
    std::shared_ptr<IUITransition> transition = Or(customTransition, _defaultPushTransition);
    // Still the covered page, as the new record is not pushed yet. It is null for the first push,
    // which then only plays the enter animation.
    UIView* old = pageStack.empty() ? nullptr : pageStack.back().View.Get();
    eng::Task<void> enter = view->EnterAsync(transition, true);
    if (old != nullptr) {
      eng::Task<void> exit = old->ExitAsync(transition, true);
      eng::Task<void> both = eng::WhenAll(enter, exit);
      co_await both;
      // Put to sleep only after both animations, because Sleep disables the canvas and the old
      // page would vanish in the middle of its exit.
      old->Sleep();
    } else {
      co_await enter;
    }
    pageStack.push_back(std::move(record));
  } catch (...) {
    isTransitioning = false;
    if (view != nullptr) eng::Object::Destroy(view->gameObject());
    if (assetProvider && loaded) assetProvider->Release(handle);
    throw;
  }
  isTransitioning = false;
}

eng::Task<void> PageRouter::PopAsync(std::shared_ptr<IUITransition> customTransition) {
  // The size check keeps the root: with one page on the stack a pop does nothing.
  if (isTransitioning || pageStack.size() < 2) co_return;
  isTransitioning = true;
  // A copy, since the view and handle are still needed after pop_back removes the element. With
  // [A, B] on the stack, current is B and below is A.
  ViewRecord current = pageStack.back();
  UIView* below = pageStack[pageStack.size() - 2].View.Get();
  try {
    // Woken in place: the current page stays drawn above it until it is gone.
    if (below != nullptr) below->WakeUp();
    std::shared_ptr<IUITransition> transition = Or(customTransition, _defaultPopTransition);
    UIView* view = current.View.Get();
    if (view != nullptr && below != nullptr) {
      eng::Task<void> exit = view->ExitAsync(transition, true);
      eng::Task<void> enter = below->EnterAsync(transition, true);
      eng::Task<void> both = eng::WhenAll(exit, enter);
      co_await both;
    } else if (below != nullptr) {
      eng::Task<void> enter = below->EnterAsync(transition, true);
      co_await enter;
    }
  } catch (...) {
    // The page stays on the stack; the router takes the next operation.
    isTransitioning = false;
    throw;
  }
  pageStack.pop_back();
  if (UIView* view = current.View.Get()) eng::Object::Destroy(view->gameObject());
  if (assetProvider) assetProvider->Release(current.AssetHandle);
  isTransitioning = false;
}
