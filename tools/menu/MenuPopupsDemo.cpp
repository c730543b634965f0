/*
 * Starts the regular boot scene with one extra root object, whose component builds a panel of
 * buttons. Three of the buttons only rewrite saved state and the memory of the menu's checks;
 * nothing opens at that moment. The fourth enters the main menu state again, which is when the
 * changes take effect. So the order of use is to set one or more conditions first and re-enter
 * after that.
 */
#include "tools/menu/MenuPopupsDemo.h"

#include <chrono>
#include <functional>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/menu/CheckDailyGift.h"
#include "ui/screens/menu/CheckShowRatingApp.h"

using namespace eng;

namespace {

// The text names the object and is its label as well; all buttons share one column and differ only
// in y.
void DemoButton(Transform* parent, const std::string& text, float y, Color color, std::function<void()> onClick) {
  RectTransform* r = RectTransform::CreateChild(text, parent, {0, 1}, {0, 1}, {230, y}, {420, 80});
  r->gameObject()->AddComponent<Graphic>()->SetColor(color);
  r->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  RectTransform* l = RectTransform::CreateChild("Label", r, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text* t = l->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(30);
  t->SetColor(Color::white());
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
}

}  // namespace

void MenuPopupsDemo::Register() {
  // The scene data below refers to this component by its type name, so it has to be registered
  // before the scene is built. The lookup keeps a second call from registering it twice.
  if (!ComponentRegistry::Find("MenuPopupsDemo")) RegisterComponent<MenuPopupsDemo>("MenuPopupsDemo");
  SceneManager::RegisterScene("menu_popups_demo", [](Scene&) {
    // The boot scene as shipped, with the panel kept for the session like the boot's services.
    OrderedJson boot;
    std::string error;
    if (!ReadJsonFile((Application::assetsPath() / "scenes" / "S_Loading.json").string(), boot, error)) {
      Log::Error("menu_popups_demo: {}", error);
      return;
    }
    // Adds the panel's object in memory only; the scene file on disk stays as it is.
    boot["roots"].push_back({{"name", "PopupsDemo"}, {"components", OrderedJson::array({{{"type", "MenuPopupsDemo"}}})}});
    // Finds the component that lists the objects kept for the session and adds the panel to that
    // list. The path is relative: one step up from the component's object and down to its sibling.
    for (auto& root : boot["roots"])
      for (auto& c : root["components"])
        if (c.value("type", std::string()) == "DownloadDataManager") c["keepForSession"].push_back("../PopupsDemo");
    // The objects are built only if the data was parsed; either failure ends in the same log line.
    auto t = Template::SceneFromJson(boot, "menu_popups_demo", &error);
    if (!t || !BuildSceneObjects(*t, error)) Log::Error("menu_popups_demo: {}", error);
  });
}

void MenuPopupsDemo::Start() {
  // Created below this component's own object, so the panel stays and goes with it.
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("PopupsDemoCanvas", transform());
  auto* canvas = canvasGo->AddComponent<Canvas>().Get();
  // A high order keeps the panel above the screens it is used with.
  canvas->SetSortingOrder(2000);
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  Ref<MenuPopupsDemo> ref(this);
  auto on = [ref](void (MenuPopupsDemo::*fn)()) {
    return [ref, fn] {
      if (MenuPopupsDemo* d = ref.Get()) (d->*fn)();
    };
  };
  Transform* page = canvasGo->transform();
  DemoButton(page, "Level 6: rating due", -430, Color(0.30f, 0.45f, 0.75f), on(&MenuPopupsDemo::RatingDue));
  DemoButton(page, "Celebrate unlocks again", -520, Color(0.30f, 0.60f, 0.35f), on(&MenuPopupsDemo::UnlocksAgain));
  DemoButton(page, "Daily gift due", -610, Color(0.75f, 0.55f, 0.20f), on(&MenuPopupsDemo::GiftDue));
  DemoButton(page, "Re-enter the main menu", -700, Color(0.55f, 0.30f, 0.60f), on(&MenuPopupsDemo::ReEnterMenu));
}

// What the rating check remembers is spread over the player record, a stored preference, a counter
// shared by the session and a field in each live component. All of them are reset together, so
// that no leftover from an earlier showing counts.
void MenuPopupsDemo::RatingDue() {
  auto& p = DataManager::PlayerData;
  if (!p) return;
  p->LevelDisplay = 6;
  p->RateUsValue = 0;
  PlayerPrefs::DeleteKey("CheckShowRateUs");
  CheckShowRatingApp::sessionShowCount = 0;
  for (CheckShowRatingApp* e : FindObjectsByType<CheckShowRatingApp>()) e->lastShownLevel = 0;
  Log::Info("menu_popups_demo: level 6, not rated");
}

void MenuPopupsDemo::UnlocksAgain() {
  auto& p = DataManager::PlayerData;
  if (!p || !p->FunctionUnlockList) return;
  // An empty list means that no unlock has been celebrated.
  p->FunctionUnlockList->clear();
  Log::Info("menu_popups_demo: no unlock celebrated yet");
}

void MenuPopupsDemo::GiftDue() {
  auto& p = DataManager::PlayerData;
  if (!p) return;
  if (p->DailyGiftData) {
    p->DailyGiftData->DayClaimed = p->DailyGiftData->DayProcess;
    // 25 hours back is more than a full day and also lands on an earlier date: at 10:00 on the 5th
    // the claim is set to 09:00 on the 4th.
    p->DailyGiftData->LastClaimDailyGiftTimeString =
        DateTimeHelper::ToDefaultString(UtcDateTime(UtcNow()) - std::chrono::hours(25));
  }
  // The automatic gift opens once per session; the demo opens the next one.
  for (CheckDailyGift* e : FindObjectsByType<CheckDailyGift>()) e->passedOnce = false;
  Log::Info("menu_popups_demo: the daily gift is due");
}

// Plays the state even if the menu is already showing, as the checks belong to entering it.
void MenuPopupsDemo::ReEnterMenu() {
  Log::Info("menu_popups_demo: entering the main menu");
  if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::MainMenu);
}
