#pragma once
// An enter or exit animation of a view; a router plays one object in both directions at once.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/reflect/ModuleRegistry.h"

class UIView;

class IUITransition {
 public:
  virtual ~IUITransition() = default;
  virtual float Duration() const = 0;
  virtual eng::Task<void> PlayAsync(UIView* targetView, bool isEnter, eng::CancellationToken ct) = 0;
};

template <>
struct ModuleKindName<IUITransition> {
  static constexpr const char* value = "view transition";
};

// Transitions are data assets: assets/ui/transitions/<name>.json holds one
// {"$kind": "FadeTransition", ...fields}. Routers name them in their fields.
struct UITransitionAssets {
  static void RegisterKinds();
  // Into the current World's asset directory (routers do it when they wake).
  static void RegisterLoader();
};
