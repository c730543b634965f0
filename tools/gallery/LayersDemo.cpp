/*
 * Runs an endless tour of the layer stack. Start loads the overlays and launches Run, a coroutine
 * that shows one kind of layer at a time, names it in the status text and suspends between steps.
 * The overlays are loaded first because the last step uses them.
 */
#include "tools/gallery/LayersDemo.h"

#include <memory>

#include "engine/async/StartTask.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/async/Waits.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UILoadingManager.h"

void LayersDemo::Register() { eng::RegisterComponent<LayersDemo>("LayersDemo"); }

// Lists the fields that scene data can fill, under these names; renaming one means changing the
// scene file too.
void LayersDemo::Fields(eng::FieldTable<LayersDemo>& t) { ENG_FIELD_LIST(t, status, stepSeconds); }

void LayersDemo::Start() {
  // The overlays above the layer stack, as the main scene holds them.
  for (const char* overlay : {"ui/overlays/LoadingOverlay", "ui/overlays/FullScreenBlocker"}) {
    std::string error;
    auto t = eng::Template::Load((eng::Application::assetsPath() / (std::string(overlay) + ".json")).string(), &error);
    if (t) eng::Instantiate(*t);
    else eng::Log::Error("layers demo: {}", error);
  }
  eng::StartTask(this, Run());
}

void LayersDemo::Say(const char* text) {
  if (status) status->SetText(text);
}

eng::Task<void> LayersDemo::Run() {
  LayerManager* layers = LayerManager::Instance();
  for (;;) {
    Say("1 / 4  the root group");
    layers->ShowMainMenuLayer();
    auto rootUp = eng::Delay(stepSeconds / 2.f, true);
    co_await rootUp;

    Say("2 / 4  a confirm popup over the root");
    // The popup's callbacks share ownership of this flag, so they stay valid after this pass has
    // moved on. Each pass makes a new flag, so a late click cannot answer the next popup.
    auto answered = std::make_shared<bool>(false);
    auto question = std::make_shared<PopupConfirmLayerData>();
    question->Title = "Layers demo";
    question->Content = "A confirm popup over the root group.\nOK or No moves on.";
    question->OnOkClick = [answered] { *answered = true; };
    question->OnCancelClick = [answered] { *answered = true; };
    layers->ShowPopupConfirmLayer(question);
    // With the default stepSeconds of 2 the popup waits up to about 4 seconds, in some 40 polls.
    // `waited` adds up nominal ticks, not measured time.
    const float limit = stepSeconds * 2.f;
    float waited = 0.f;
    while (!*answered && waited < limit) {
      auto tick = eng::Delay(0.1f, true);
      co_await tick;
      waited += 0.1f;
    }
    // Closes the popup just when nobody answered; the call acts on whichever group is last, so
    // after an answer it could hit another one.
    if (!*answered) layers->CloseLastLayerGroup();
    auto settle = eng::Delay(0.3f, true);
    co_await settle;

    Say("3 / 4  a feedback notice (the next request closes it)");
    layers->ShowPopupFeedbackLayer("Saved. A notice stays until the next request or a tap.", "Feedback");
    auto notice = eng::Delay(stepSeconds, true);
    co_await notice;

    Say("4 / 4  the loading overlay (touches blocked)");
    layers->ShowMainMenuLayer();
    {
      // The braces set the hold's lifetime: it lasts through the wait and ends before the loop
      // returns to the first step.
      FullScreenBlockerHold hold(kDemoBlockerKey);
      if (auto* loading = UILoadingManager::Instance()) loading->SetShow(true);
      auto loadingUp = eng::Delay(stepSeconds, true);
      co_await loadingUp;
      // Looked up again after the wait, since the overlay may have gone while the coroutine was
      // suspended.
      if (auto* loading = UILoadingManager::Instance()) loading->SetShow(false);
    }
  }
}
