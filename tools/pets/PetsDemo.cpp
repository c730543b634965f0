/*
 * Fills the local player data with enough progress, currency and pets for the pet panel to be
 * usable, then builds the menu page and its two buttons. Start opens the panel straight away, and
 * Update turns the current pet data into the status line each frame. The panel and the status line
 * meet only in DataManager's player data.
 */
#include "tools/pets/PetsDemo.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "tools/gallery/DemoMenuPage.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/ShowSquadLayerData.h"

using namespace eng;

namespace {

// Start and both buttons come through here, so they all ask for the same panel; without a
// LayerManager the request is dropped.
void ShowPetPanel() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  auto data = std::make_shared<ShowSquadLayerData>();
  data->PanelIndex = 1;
  layers->ShowSquadLayer(data);
}

void OwnPet(PlayerData& p, std::int32_t id, std::int32_t level) {
  // A pet already owned keeps its saved level, so building the scene again on the same profile
  // does not reset it. The caller must have created PetData and PetOwnedList first, as Build does.
  if (p.PetData->PetOwnedList->TryGet(id)) return;
  auto info = std::make_shared<PetInfoSaveData>();
  info->Id = id;
  info->Level = level;
  p.PetData->PetOwnedList->insert_or_assign(id, info);
}

}  // namespace

void PetsDemo::Register() {
  SceneManager::RegisterScene("pets_demo", [](Scene&) { Build(); });
}

void PetsDemo::Build() {
  if (!DataManager::PlayerData) DataManager::InitPlayerDataLocal();
  if (auto& p = DataManager::PlayerData; p && p->LevelSaveData && p->Currency) {
    // Pets open at timeline 2, era 1.
    auto& l = *p->LevelSaveData;
    // Progress and currency are only raised, never lowered: 500 gems become 2000, while 9000 stay
    // 9000.
    l.TimeLineId = std::max(l.TimeLineId, 2);
    l.TimeLineIdDisplay = std::max(l.TimeLineIdDisplay, 2);
    l.EraId = std::max(l.EraId, 1);
    p->Currency->Gem = std::max(p->Currency->Gem, 2000);
    p->Currency->PetFeed = std::max(p->Currency->PetFeed, 100);
    p->Currency->PetEgg = std::max(p->Currency->PetEgg, 30);
    if (!p->PetData) p->PetData = std::make_shared<PetSaveData>();
    if (!p->PetData->PetOwnedList) p->PetData->PetOwnedList.emplace();
    if (!p->PetData->PetEquippedList) p->PetData->PetEquippedList.emplace();
    OwnPet(*p, 1, 2);
    OwnPet(*p, 3, 1);
    OwnPet(*p, 5, 1);
    // Keys are slots and values are pet ids. Slots 0 and 1 are overwritten on each build, while
    // pet 5 is owned but given no slot here, which leaves it for the second button.
    p->PetData->PetEquippedList->insert_or_assign(0, 1);
    p->PetData->PetEquippedList->insert_or_assign(1, 3);
    // 2 * 24 + 5 hours and 7 minutes make 53 hours 7 minutes from the moment of building, so each
    // build starts the countdown afresh. The end time is stored as text.
    const UtcDateTime end = UtcDateTime(eng::UtcNow()) + std::chrono::hours(2 * 24 + 5) + std::chrono::minutes(7);
    p->PetData->OfferPetSlotEndTime = DateTimeHelper::ToDefaultString(end);
  }
  GameObject::Create("GameTime")->AddComponent<GameTimeManager>();
  GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;

  const DemoMenuPage::Stage stage = DemoMenuPage::MakeStage(Color(0.09f, 0.11f, 0.16f));
  RectTransform* page = stage.page;

  DemoMenuPage::AddButton(page, "Pet panel", -300, Color(0.30f, 0.60f, 0.35f), [] { ShowPetPanel(); });
  DemoMenuPage::AddButton(page, "Equip a third pet", -430, Color(0.55f, 0.30f, 0.65f), [] {
    // The panel is requested before the event goes out, so that it can be there to answer it. The
    // 5 must be the id of a pet granted in Build.
    ShowPetPanel();
    GameEventBus::OnEquipPet.Invoke(5);
  });

  PetsDemo* demo = GameObject::Create("PetsDemo")->AddComponent<PetsDemo>().Get();
  demo->status_ = DemoMenuPage::AddStatus(stage.root, 120, 34);
  stage.Open();
}

void PetsDemo::Start() {
  if (LayerManager::Instance()) ShowPetPanel();
}

void PetsDemo::Update() {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->Currency || !p->PetData || status_ == nullptr) return;
  std::string slots;
  // Entries are joined by two spaces, with none before the first: pets 1 and 3 in slots 0 and 1
  // add "slot 0: 1" and "slot 1: 3". Without a list this part stays empty and feed and eggs still
  // show.
  if (p->PetData->PetEquippedList)
    for (const auto& [slot, id] : *p->PetData->PetEquippedList)
      slots += fmt::format("{}slot {}: {}", slots.empty() ? "" : "  ", slot, id);
  const std::string line = fmt::format("{}  feed {}  eggs {}", slots, p->Currency->PetFeed, p->Currency->PetEgg);
  DemoMenuPage::SetStatus(status_, last_, line);
}
