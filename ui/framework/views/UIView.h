#pragma once
// The base of the views a router stacks: initialised once, then entered, exited, put to
// sleep and woken. Derived views override the three hooks.
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/views/IUITransition.h"

class UIView : public eng::Component {
 public:
  std::string ViewId;  // the key it was pushed under; empty otherwise

  eng::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
  eng::RectTransform* RectTransform() const { return rectTransform.Get(); }
  bool IsInitialized() const { return isInitialized; }
  // Cancelled when the view's object is destroyed: a transition still playing ends.
  eng::CancellationToken DestroyCT() const { return destroySource.Token(); }

  void Initialize();
  eng::Task<void> EnterAsync(std::shared_ptr<IUITransition> transition, bool playAnimation);
  eng::Task<void> ExitAsync(std::shared_ptr<IUITransition> transition, bool playAnimation);
  void Sleep();
  // Leaves the interactable switch alone: EnterAsync sets it when it ends.
  void WakeUp();

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIView>&) {}

 protected:
  virtual void OnInitialize() {}
  virtual void OnDidEnter() {}
  virtual void OnDidExit() {}

 private:
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::RectTransform> rectTransform;
  bool isInitialized = false;
  eng::CancellationTokenSource destroySource;
};
