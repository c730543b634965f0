/*
 * Plays a view's alpha fade as an awaitable task, and teaches the asset directory to build
 * transitions from JSON files. PlayAsync starts a tween and then waits until it is no longer
 * active. The loader goes from name to path to parsed JSON to object, and reports a failed step
 * through err with a null result.
 */
#include "ui/framework/views/FadeTransition.h"

#include <fstream>
#include <functional>

#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/reflect/AssetAddress.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/views/UIView.h"

eng::Task<void> FadeTransition::PlayAsync(UIView* targetView, bool isEnter, eng::CancellationToken ct) {
  // A view without a group has nothing to fade, so the task completes at once and the caller
  // carries on as if the animation had ended.
  eng::CanvasGroup* group = targetView != nullptr ? targetView->CanvasGroup() : nullptr;
  if (group == nullptr) co_return;
  const float from = isEnter ? 0.f : 1.f;
  const float to = isEnter ? 1.f : 0.f;
  group->SetAlpha(from);
  eng::Tween fade = eng::Tween::FromTo<float>(group, from, to, duration, [group](float a) { group->SetAlpha(a); });
  fade.SetEase(easeType);
  std::function<bool()> ended = [fade] { return !fade.IsActive(); };
  auto wait = eng::WaitUntil(std::move(ended), ct);
  co_await wait;
  // Cancellation leaves as an exception, so a caller such as UIView::EnterAsync does not go on to
  // its closing steps.
  ct.ThrowIfCancellationRequested();
}

void UITransitionAssets::RegisterKinds() { RegisterModule<IUITransition, FadeTransition>("FadeTransition"); }

void UITransitionAssets::RegisterLoader() {
  auto& directory = eng::World::Current().Service<eng::AssetDirectory>();
  directory.SetLoader<IUITransition>([](const std::string& name, std::string& err) -> std::shared_ptr<IUITransition> {
    if (!eng::IsAssetAddress(name)) {
      err = "'" + name + "' is not a transition name";
      return nullptr;
    }
    const auto path = eng::Application::assetsPath() / "ui" / "transitions" / (name + ".json");
    eng::OrderedJson j;
    if (!eng::ReadJsonFile(path, j, err)) return nullptr;
    try {
      std::shared_ptr<IUITransition> t;
      eng::ReadContext ctx;
      ctx.source = path.string();
      eng::FieldCodec<std::shared_ptr<IUITransition>>::Read(j, t, ctx);
      // The codec can return without throwing and still leave t empty, so that case gets its own
      // message.
      if (!t) err = path.string() + ": no transition in the file";
      return t;
    } catch (const std::exception& e) {
      err = e.what();
      return nullptr;
    }
  });
}
