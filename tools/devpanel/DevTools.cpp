/*
 * Creates the developer panel when the main scene loads and keeps it across later scene loads.
 * Register hooks the scene event, whose handler calls Ensure; that finds or makes the object, adds
 * the panel and a key component, and builds a separate canvas with a tab that opens the panel.
 * From then on the key component polls on each update.
 */
#include "tools/devpanel/DevTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "tools/devpanel/AccountTool.h"
#include "tools/tuning/TuningStrip.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"

using namespace eng;

namespace {

// F1 toggles the panel; `--dev-panel` opens it once the main menu is on the stack.
class DevPanelKeys : public Component {
 public:
  Ref<AccountTool> panel;
  bool openPending = false;

  // Does nothing once the panel is gone. The layer manager and the HUD are looked up afresh on
  // each call, as either may be absent. AttachTo runs on every update while the HUD is active, so
  // it has to accept repeated calls for the same transform.
  void Update() override {
    AccountTool* tool = panel.Get();
    if (!tool) return;
    if (Input::GetKeyDown(KeyCode::F1)) tool->TogglePanel();
    if (openPending) {
      LayerManager* layers = LayerManager::Existing();
      if (layers && layers->GetShowingLayerTypes().count(LayerType::MainMenuLayer)) {
        // Cleared before opening, so the panel opens by itself once and stays closed if the user
        // closes it later.
        openPending = false;
        Log::Info("developer panel: opened (--dev-panel)");
        tool->OpenPanel();
      }
    }
    // The tuning strip joins the gameplay HUD whenever it shows.
    if (LayerManager* layers = LayerManager::Existing())
      if (LayerBase* hud = layers->GetLayerBase(LayerType::GamePlayLayer); hud && hud->gameObject()->activeInHierarchy())
        TuningStrip::AttachTo(hud->transform());
  }
};

// The canvas is a root object, not a child of the tool's object, so it needs its own
// DontDestroyOnLoad.
void BuildCanvas(AccountTool* tool) {
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>(DevTools::kCanvasName).Get();
  DontDestroyOnLoad(canvasGo);
  Canvas* canvas = canvasGo->AddComponent<Canvas>().Get();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(DevTools::kCanvasSortingOrder);
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  // A narrow tab on the left edge, half-way up: clear of the bars, the popups' close buttons
  // and the play button.
  RectTransform* button =
      RectTransform::CreateChild("OpenPanel", canvasGo->transform(), {0.f, 0.5f}, {0.f, 0.5f}, {50.f, 0.f}, {100.f, 80.f});
  button->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.6f));
  // The click handler keeps a Ref and tests it at each click, because the canvas does not share
  // the panel's lifetime.
  Ref<AccountTool> ref(tool);
  button->gameObject()->AddComponent<Button>()->onClick.AddListener([ref] {
    if (AccountTool* t = ref.Get()) t->OpenPanel();
  });
  RectTransform* label = RectTransform::CreateChild("Label", button, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  Text* text = label->gameObject()->AddComponent<Text>().Get();
  text->SetText("DEV");
  text->SetFontSize(24.f);
  text->SetColor(Color::white());
  text->SetHorizontalAlignment(HorizontalAlignment::Center);
  text->SetVerticalAlignment(VerticalAlignment::Middle);
  // The label covers the whole tab, so it must not catch the presses meant for the button beneath
  // it.
  text->SetRaycastTarget(false);
}

}  // namespace

// Looks the object up by name first, so loading the main scene again returns the existing panel
// and builds no second canvas.
AccountTool* DevTools::Ensure() {
  if (GameObject* existing = GameObject::Find(kObjectName))
    if (AccountTool* tool = existing->GetComponent<AccountTool>()) return tool;
  GameObject* go = GameObject::CreateWith<RectTransform>(kObjectName).Get();
  DontDestroyOnLoad(go);
  AccountTool* tool = go->AddComponent<AccountTool>().Get();
  DevPanelKeys* keys = go->AddComponent<DevPanelKeys>().Get();
  keys->panel = Ref<AccountTool>(tool);
  // The flag is copied here, once; setting it after the object exists has no effect.
  keys->openPending = OpenPanelWhenMenuShows;
  BuildCanvas(tool);
  return tool;
}

// Without a current World no listener is added, so call this after the World is created.
void DevTools::Register() {
  if (World::CurrentOrNull() == nullptr) return;
  SceneManager::sceneLoaded().Add([](Scene* scene, LoadSceneMode) {
    if (scene == nullptr || scene->name() != "S_Main") return;
    Ensure();
  });
}
