/*
 * Puts the player at a fixed place in the game, swaps the World's clock for one that can be moved,
 * and offers a button for each offer popup. Build installs the clock before it creates the
 * managers, so they see the movable time from the start. The clock buttons then push time forward
 * and the popups and timers follow. Update asks the managers again on every frame, so the effect
 * of a shift or a purchase shows in the status line at once.
 */
#include "tools/offers/OffersDemo.h"

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "tools/gallery/DemoMenuPage.h"
#include "tools/gallery/DemoStage.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/OfferChainPackHelper.h"

using namespace eng;

namespace {

// The clock the demo moves on: from the World's time at start, on with the frames, plus the
// shifts the buttons add (the same windowed and headless).
class ShiftedClock final : public Clock {
 public:
  // Takes over the time and the local offset of the clock it replaces, so that the change itself
  // causes no jump.
  ShiftedClock(UtcTime start, std::chrono::minutes offset) : now_(start), offset_(offset) {}
  UtcTime UtcNow() const override { return now_; }
  std::chrono::minutes LocalOffset() const override { return offset_; }
  // Time moves only through this call and Shift, never by reading the system clock. The cast is
  // needed because the system clock's duration may be coarser than nanoseconds; a remainder below
  // its tick is dropped.
  void AdvanceFrame(std::chrono::nanoseconds d) override { now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d); }
  // Adds to the current time for good; later frames go on from the shifted value.
  void Shift(std::chrono::system_clock::duration d) { now_ += d; }

 private:
  UtcTime now_;
  std::chrono::minutes offset_;
};

// Shared with the World, which knows it only as a Clock. This pointer keeps the concrete type,
// through which the buttons reach Shift.
std::shared_ptr<ShiftedClock> g_clock;

}  // namespace

void OffersDemo::Register() {
  SceneManager::RegisterScene("offers_demo", [](Scene&) { Build(); });
}

void OffersDemo::Build() {
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  if (auto& p = DataManager::PlayerData; p && p->LevelSaveData) {
    // Timeline 1, era 2: the first era offer's place.
    p->LevelSaveData->TimeLineId = p->LevelSaveData->TimeLineIdDisplay = 1;
    // Assigned outright, unlike the level below: a record that is further on is moved back,
    // because the era offer belongs to this place.
    p->LevelSaveData->EraId = 2;
    // Only raised: level 1 becomes 3, level 7 stays.
    p->LevelDisplay = std::max(p->LevelDisplay, 3);
  }
  World& world = World::Current();
  g_clock = std::make_shared<ShiftedClock>(world.clock().UtcNow(), world.clock().LocalOffset());
  // Has to come before the managers below, which could otherwise read the old clock while they
  // start.
  world.SetClock(g_clock);

  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
  GameObject::Create("Purchase")->AddComponent<PurchaseManager>();
  GameObject::Create("Offers")->AddComponent<OfferPackManager>();

  const DemoMenuPage::Stage stage = DemoMenuPage::MakeStage(Color(0.07f, 0.08f, 0.11f));
  RectTransform* page = stage.page;

  OffersDemo* demo = GameObject::Create("OffersDemo")->AddComponent<OffersDemo>();
  Ref<OffersDemo> ref = demo;
  // Makes a click handler from a method; the Ref turns a late click into a no-op once the
  // component is gone.
  auto on = [ref](void (OffersDemo::*fn)()) {
    return [ref, fn] {
      if (OffersDemo* d = ref.Get()) (d->*fn)();
    };
  };
  DemoStage::Button(page, "Offer chain", -300, Color(0.30f, 0.60f, 0.35f), on(&OffersDemo::ShowChain));
  DemoStage::Button(page, "Era bundle", -430, Color(0.25f, 0.40f, 0.70f), on(&OffersDemo::ShowEraBundle));
  DemoStage::Button(page, "1+1 from the button", -560, Color(0.70f, 0.45f, 0.25f), on(&OffersDemo::Show1P1FromButton));
  DemoStage::Button(page, "1+1 automatic", -690, Color(0.70f, 0.30f, 0.30f), on(&OffersDemo::Show1P1Automatic));
  DemoStage::Button(page, "Starter pack", -820, Color(0.25f, 0.55f, 0.80f), on(&OffersDemo::ShowStarterPack));
  DemoStage::Button(page, "Special offer", -950, Color(0.60f, 0.30f, 0.75f), on(&OffersDemo::ShowSpecialOffer));
  DemoStage::Button(page, "Pet bundle", -1080, Color(0.75f, 0.35f, 0.50f), on(&OffersDemo::ShowPetBundle));
  DemoStage::Button(page, "Clock +1 hour", -1210, Color(0.40f, 0.40f, 0.45f), on(&OffersDemo::ShiftHour));
  DemoStage::Button(page, "Clock +1 day", -1340, Color(0.40f, 0.40f, 0.45f), on(&OffersDemo::ShiftDay));

  // Handed over after the component exists, so Update checks for null.
  demo->status_ = DemoMenuPage::AddStatus(stage.root, 160, 32);
  stage.Open();

  DemoStage::LoadOverlays("offers_demo");
}

void OffersDemo::Start() {
  // The product setup is started before the menu is shown, and each step is skipped when its
  // manager is absent.
  if (PurchaseManager* pm = PurchaseManager::Existing()) pm->StartInitIAPProduct();
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowMainMenuLayer();
}

void OffersDemo::ShowChain() {
  if (OfferPackManager* offers = OfferPackManager::Instance()) offers->ShowOfferPack(true);
}

void OffersDemo::ShowEraBundle() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupOfferPack(IAPCategory::TimeLine1_Era2, nullptr);
}

// Passes true for an opening by the player and leaves the energy alone; the automatic variant
// below passes false.
void OffersDemo::Show1P1FromButton() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopup1P1OfferPack(true, nullptr);
}

// The energy stays at 0 in the record after the popup has closed.
void OffersDemo::Show1P1Automatic() {
  // The automatic opening's sale needs an empty energy bar.
  if (auto& p = DataManager::PlayerData) p->CurrentEnergy = 0;
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopup1P1OfferPack(false, nullptr);
}

void OffersDemo::ShowStarterPack() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupStarterPack(nullptr, nullptr);
}

void OffersDemo::ShowSpecialOffer() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupSpecialOfferPack();
}

void OffersDemo::ShowPetBundle() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupPetOffer();
}

// Shifts add up, and there is no button to go back: three presses are three hours.
void OffersDemo::ShiftHour() {
  if (g_clock) g_clock->Shift(std::chrono::hours(1));
}

// Moves by exactly 24 hours, so the date changes and the UTC time of day stays.
void OffersDemo::ShiftDay() {
  if (g_clock) g_clock->Shift(std::chrono::hours(24));
}

void OffersDemo::Update() {
  const auto& p = DataManager::PlayerData;
  if (!p || status_ == nullptr) return;
  OfferPackManager* offers = OfferPackManager::Existing();
  std::string valid;
  // Joins the names with commas: two packs read "A, B". Without a manager or a valid pack the text
  // stays empty and the line below prints "none".
  if (offers)
    for (const OfferPackData* pack : offers->GetValidOfferPacks()) valid += (valid.empty() ? "" : ", ") + EnumToString(pack->iapCategory);
  // Turned into a whole number so that the line shows plain seconds.
  const auto left = static_cast<long long>(SpecialOfferPackHelper::GetRemainingTimeSeconds());
  // The time is read through the World's clock, so the first line shows the shifted time. A
  // missing transaction list counts as 0 purchases.
  const std::string line =
      fmt::format("{} UTC\noffers: {}\n1+1 state {}  special offer {}s left  purchases {}",
                  DateTimeHelper::ToDefaultString(UtcNow()), valid.empty() ? "none" : valid, p->HadPurchase1P1Pack, left,
                  p->TransactionDataList ? p->TransactionDataList->size() : 0);
  DemoMenuPage::SetStatus(status_, last_, line);
}
