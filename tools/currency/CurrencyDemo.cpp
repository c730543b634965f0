/*
 * Builds a stand-alone scene where the wallet, the reward popup, reward flights and the hearts can
 * be tried by hand. The scene builder makes sure a player record exists before it creates any
 * object, then adds the service components, a canvas and a layer root, and binds each button to a
 * method of the demo component. Once started, the component settles the hearts and shows the main
 * menu layer. The button handlers act through the data manager, the heart system, the layers and
 * the flight code, never on the status text. The per-frame update reads the shared record back and
 * rewrites that text when it differs.
 */
#include "tools/currency/CurrencyDemo.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "services/AdsWatchedTracker.h"
#include "services/AnalyticsManager.h"
#include "services/PlaytimeTracker.h"
#include "services/ServiceManager.h"
#include "services/ads/AdsManager.h"
#include "tools/ads/AdsDemo.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/PopupRefillHeartData.h"
#include "engine/core/Application.h"
#include "tools/gallery/DemoMenuPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/ObjectActionManager.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/RewardFlyManager.h"

using namespace eng;

namespace {

// Anchors at opposite corners with zero offset and size make the label fill its parent, so callers
// place text by shaping the parent rect.
Text* Label(Transform* parent, const std::string& text, float size) {
  RectTransform* r = RectTransform::CreateChild("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text* t = r->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(Color::white());
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
  return t;
}

// The button hangs from the top centre of its parent, so y runs negative going down. Callers step
// by 180 against a height of 140, for example -520 then -700, which leaves a gap of 40 between
// neighbours.
RectTransform* MakeButton(Transform* parent, const std::string& text, float y, Color color,
                          std::function<void()> onClick) {
  RectTransform* r = RectTransform::CreateChild(text, parent, {0.5f, 1}, {0.5f, 1}, {0, y}, {760, 140});
  r->gameObject()->AddComponent<Graphic>()->SetColor(color);
  r->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Label(r, text, 50);
  return r;
}

// The ads stand-in answers from the profile's script; the ads demo's sample serves here too.
void WriteAdScriptIfMissing() {
  const auto path = Application::sdkPath() / "ad_mediation.json";
  std::error_code ec;
  // A script already in the profile is kept, so hand edits survive later runs. The error_code
  // overloads report file system trouble without throwing, and the demo carries on.
  if (std::filesystem::exists(path, ec)) return;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path);
  out << AdsDemo::SampleScript();
}

void Overlay(const char* address) {
  std::string error;
  // The address is a path below the assets folder without its extension: "ui/overlays/RewardFly"
  // loads ui/overlays/RewardFly.json. A template that fails to load is logged and the scene is
  // built without it.
  auto t = Template::Load((Application::assetsPath() / (std::string(address) + ".json")).string(), &error);
  if (t) Instantiate(*t);
  else Log::Error("currency_demo: {}", error);
}

}  // namespace

void CurrencyDemo::Register() {
  SceneManager::RegisterScene("currency_demo", [](Scene&) { Build(); });
}

std::vector<RewardItem> CurrencyDemo::SampleRewards() {
  using R = RewardType;
  // Order matters here: the grid flight keeps only the first seven entries, cash to pet feed,
  // whose middle number is zero. The last number is the quantity.
  return {{R::Cash, 0, 2500},  {R::Gem, 0, 3200},       {R::Trophy, 0, 5},     {R::BPKey, 0, 2},
          {R::SkipAds, 0, 1},  {R::ChallengeToken, 0, 3}, {R::PetFeed, 0, 40}, {R::Frame, 2, 1},
          {R::Avatar, 3, 1},   {R::Gun, 4, 1},          {R::PetFragment, 5, 12}, {R::Ticket, 1, 2}};
}

void CurrencyDemo::Build() {
  WriteAdScriptIfMissing();
  // A record that is already loaded is reused; a local one is set up only when there is none.
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  if (auto& p = DataManager::PlayerData; p && p->LevelSaveData) {
    // Every feature of the bar unlocked, as in a later campaign.
    p->LevelSaveData->TimeLineIdDisplay = std::max(p->LevelSaveData->TimeLineIdDisplay, 2);
  }
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  // The ad layer and what it reports to, as the boot scene holds them.
  GameObject::Create("Playtime")->AddComponent<PlaytimeTracker>();
  GameObject::Create("AdsWatched")->AddComponent<AdsWatchedTracker>();
  GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
  GameObject::Create("Services")->AddComponent<ServiceManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;

  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* root = canvasGo->transform();
  RectTransform::CreateChild("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Graphic>()->SetColor(
      Color(0.07f, 0.08f, 0.11f));

  // The layer root; the demo's own page stands in for the main menu.
  RectTransform* layersRect = RectTransform::CreateChild("Layers", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* layersGo = layersRect->gameObject();
  // The layer root stays inactive while the page, its buttons and the status label are added, and
  // is switched on only when the demo's two pointers into the page are set.
  layersGo->SetActive(false);
  LayerManager* layers = layersGo->AddComponent<LayerManager>();
  RectTransform* page = DemoMenuPage::Add(*layers, layersRect);

  Label(RectTransform::CreateChild("Title", page, {0, 1}, {1, 1}, {0, -330}, {0, 120}), "<b>Currencies and rewards</b>", 64);
  CurrencyDemo* demo = GameObject::Create("CurrencyDemo")->AddComponent<CurrencyDemo>();
  Ref<CurrencyDemo> ref = demo;
  // Turns a member function into a click handler. The reference is resolved at the click, not at
  // binding, so a click that comes after the demo component is gone does nothing.
  auto on = [ref](void (CurrencyDemo::*fn)()) {
    return [ref, fn] {
      if (CurrencyDemo* d = ref.Get()) (d->*fn)();
    };
  };
  MakeButton(page, "Claim twelve kinds", -520, Color(0.9f, 0.64f, 0.23f), on(&CurrencyDemo::ClaimSample));
  MakeButton(page, "Claim 2,000 + 1,500 gems", -700, Color(0.3f, 0.55f, 0.9f), on(&CurrencyDemo::ClaimGems));
  MakeButton(page, "Spend a heart", -880, Color(0.85f, 0.3f, 0.4f), on(&CurrencyDemo::SpendHeart));
  MakeButton(page, "Refill hearts", -1060, Color(0.6f, 0.35f, 0.45f), on(&CurrencyDemo::RefillPopup));
  MakeButton(page, "Grid flight", -1240, Color(0.4f, 0.7f, 0.4f), on(&CurrencyDemo::GridFlight));
  // This button's rect is kept because the coin burst starts from it.
  demo->burstSource_ = MakeButton(page, "Coin burst", -1420, Color(0.75f, 0.45f, 0.8f), on(&CurrencyDemo::CoinBurst));
  demo->status_ = Label(RectTransform::CreateChild("Status", page, {0, 0}, {1, 0}, {0, 170}, {-80, 260}), "", 40);
  layersGo->SetActive(true);

  Overlay("ui/overlays/FullScreenBlocker");
  Overlay("ui/overlays/RewardFly");
}

void CurrencyDemo::Start() {
  if (PlaytimeTracker* p = PlaytimeTracker::Instance()) p->Active();
  if (AnalyticsManager* a = AnalyticsManager::Instance()) a->InitAnalyticsApp();
  // The result is dropped; the call is made only for what Instance itself does.
  AdMod::AdsManager::Instance();
  // Hearts settle as after a load: the maximum from the heart table, regeneration since the last spend.
  if (HeartSystem* hearts = HeartSystem::Instance()) hearts->OnValidatePlayerData();
  // Shown last, after the hearts have settled, so the menu opens on up-to-date values.
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowMainMenuLayer();
}

void CurrencyDemo::Update() {
  const auto& p = DataManager::PlayerData;
  // The label is assigned some time after the component is added, so an update before that, or
  // without a wallet, has to be skipped.
  if (!p || !p->Currency || status_ == nullptr) return;
  const Currency& c = *p->Currency;
  std::string line = fmt::format("cash {}  gems {}  trophies {}  keys {}\nskip-ads {}  tokens {}  pet feed {}", c.Cash, c.Gem,
                                 c.Trophy, c.BPKey, c.SkipAds, c.ChallengeToken, c.PetFeed);
  // Polling the wallet catches changes from any source without listening to events. The text is
  // set only when the line differs; the remembered line starts empty, so the first pass always
  // writes it.
  if (line != last_) {
    status_->SetText(line);
    last_ = line;
  }
}

void CurrencyDemo::Say(const std::string& line) { Log::Info("currency_demo: {}", line); }

void CurrencyDemo::ClaimSample() {
  Say("claim of twelve kinds");
  DataManager::ClaimReward(SampleRewards(), [this] { Say("claim complete: the popup has gone"); }, "currency_demo");
}

void CurrencyDemo::ClaimGems() {
  Say("two gem rewards, merged into one cell");
  // Both entries have the same kind and middle number, so the single cell stands for 2,000 + 1,500
  // = 3,500 gems.
  DataManager::ClaimReward({{RewardType::Gem, 0, 2000}, {RewardType::Gem, 0, 1500}}, [this] { Say("gems claimed"); },
                           "currency_demo");
}

void CurrencyDemo::SpendHeart() {
  HeartSystem* hearts = HeartSystem::Instance();
  if (hearts == nullptr) return;
  // As a play button does: without a heart the refill popup opens and nothing is spent.
  if (hearts->CheckNotEnoughHeart(PopupRefillHeartPlacement::MENU_PLAY)) {
    Say("no heart left: the refill popup opens");
    return;
  }
  hearts->ConsumeHeart();
  // Read after the heart is consumed, so the log shows what remains.
  Say(fmt::format("a heart spent, {} left", DataManager::PlayerData->CurrentEnergy));
}

void CurrencyDemo::RefillPopup() {
  Say("refill popup: buy with cash, or watch an ad (answered by the ads stand-in)");
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillHeartLayer(PopupRefillHeartData{});
}

void CurrencyDemo::GridFlight() {
  Say("grid flight of seven rewards from the screen centre");
  if (RewardFlyManager* flights = RewardFlyManager::Instance()) {
    std::vector<RewardItem> rewards = SampleRewards();
    // Cuts the twelve samples down to the first seven.
    rewards.resize(7);
    StartTask(this, flights->FlyRewardsAsync(std::move(rewards)));
  }
}

void CurrencyDemo::CoinBurst() {
  Say("coin burst from the button into the cash counter");
  // The reward kind, cast to an integer, is the key that selects the action, and the rect is what
  // gets bound to it. Another kind here would address a different action.
  ObjectActionManager<RectTransform*>::Instance().Bind(static_cast<int>(RewardType::Cash), burstSource_);
}
