/*
 * Runs one pet summon from click to result. OnButtonClicked checks the balance and the rates row,
 * takes eggs or gems, draws through DrawPets and DrawQuality, adds the fragments and points to the
 * player's save data, and saves once. The change events go out from the reward popup's callback,
 * or directly when there is no layer manager. RefreshUI runs apart from this, on egg changes and
 * whenever the squad screen opens.
 */
#include "ui/screens/shop/PetSummonButton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/PetUtils.h"
#include "ui/screens/heroes/UISquadLayer.h"

namespace {

// Adds in 64 bits and clamps to the 32-bit range, so a huge balance stays at the limit instead of
// wrapping negative: 2147483640 + 10 gives 2147483647.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PetSummonButton::Awake() {
  ButtonBase::Awake();
  GameEventBus::OnPetEggChange.Add(this, &PetSummonButton::RefreshUI);
  // Gems and eggs may have changed elsewhere while the squad screen was away.
  UISquadLayer::OnShowLayerAsync().Register(this, &PetSummonButton::RefreshUI);
  // Neither event has to fire before the first display, so the labels are filled once here.
  RefreshUI();
}

void PetSummonButton::OnDestroy() {
  GameEventBus::OnPetEggChange.Remove(this, &PetSummonButton::RefreshUI);
  UISquadLayer::OnShowLayerAsync().UnRegister(this, &PetSummonButton::RefreshUI);
  ButtonBase::OnDestroy();
}

std::int32_t PetSummonButton::FragmentCount() const {
  const float n = std::floor(fragmentMultiplier * static_cast<float>(eggCost));
  // Written as a negated test so that NaN also ends up as 0, along with zero and negative
  // products. A multiplier of 0.25 with 10 eggs gives 2.5, floored to 2 fragments.
  if (!(n > 0.f)) return 0;
  // 2147483520 is the largest float below 2^31. Anything above it does not fit an int32, and
  // casting it would be undefined, so it becomes the maximum instead.
  return n >= 2147483520.f ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(n);
}

void PetSummonButton::RefreshUI() {
  const auto& record = DataManager::PlayerData;
  // A missing record or currency counts as zero eggs, which shows the gem price.
  const std::int32_t eggs = record && record->Currency ? record->Currency->PetEgg : 0;
  if (eng::Text* spent = txtEggSpent.Get()) spent->SetText(eng::TextFormat::Composite("x{0}", {eggCost}));
  // With a cost of 10, 7 eggs show the gem price, while 12 eggs show "12/10" and start the pulse
  // below.
  if (eng::Text* status = txtEggStatus.Get()) {
    if (eggs < eggCost)
      status->SetText(eng::TextFormat::Integer(DiamondCost, "N0") + " <sprite name=\"gem\">");
    else
      status->SetText(eng::TextFormat::Composite("{0}/{1}", {eggs, eggCost}));
  }
  if (NotifyScaleAnim* pulse = notifyScaleAnim.Get()) {
    if (eggs >= eggCost) {
      pulse->StartScaleAnim();
      pulse->OnStartAnim.Invoke();
    } else {
      pulse->StopScaleAnim();
      pulse->OnEndAnim.Invoke();
    }
  }
}

std::optional<PetQuality> PetSummonButton::DrawQuality(const PetConfigSO& table, const PetSummonData& row) {
  if (row.SummonRates.empty()) return std::nullopt;
  const std::set<PetQuality> present = table.GetPetQualityList();
  float total = 0.f;
  // Only qualities that have pets count towards the total. With weights 70, 25 and 5 and no pets
  // of the second quality, the total is 75; a roll of 72 passes the 70, skips the 25 and lands on
  // the third at 75.
  for (const PetSummonRate& rate : row.SummonRates)
    if (present.count(rate.Quality)) total += rate.Value;
  const float r = eng::Random::Range(0.f, total);
  float sum = 0.f;
  for (const PetSummonRate& rate : row.SummonRates) {
    if (!present.count(rate.Quality)) continue;
    sum += rate.Value;
    if (sum >= r) return rate.Quality;
  }
  // Reached when none of the row's qualities has pets, as the loop then skips every rate. The
  // quality returned has no pool in that case, and DrawPets picks from the whole table.
  return row.SummonRates.back().Quality;
}

std::map<std::int32_t, std::int32_t> PetSummonButton::DrawPets(const PetConfigSO& table, const PetSummonData& row,
                                                              std::int32_t n) {
  std::map<std::int32_t, std::int32_t> result;
  if (table.Pets.empty()) return result;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::optional<PetQuality> quality = DrawQuality(table, row);
    // Only a row without rates yields nothing, and the row is the same on each pass, so further
    // tries are pointless.
    if (!quality) break;
    const std::vector<const PetData*>* pool = table.GetPetsByQuality(*quality);
    std::int32_t id = 0;
    if (pool && !pool->empty())
      id = (*pool)[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool->size())))]->ID;
    else
      id = table.Pets[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(table.Pets.size())))].ID;
    result[id] += 1;
  }
  return result;
}

void PetSummonButton::OnButtonClicked() {
  auto& record = DataManager::PlayerData;
  if (!record) return;
  if (!record->Currency) record->Currency = std::make_shared<Currency>();
  const std::int32_t eggs = record->Currency->PetEgg;
  const std::int32_t gems = record->Currency->Gem;
  // Either currency alone is enough; the refill popup appears only when both are short. With costs
  // of 10 eggs and 100 gems, 4 eggs and 60 gems lead here, while 10 eggs and no gems go on to pay.
  if (gems < DiamondCost && eggs < eggCost) {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
    return;
  }
  // The row is looked up before anything is paid: a level without a row (a record not yet
  // validated, or a content update that shortened the table) must not take the eggs or gems.
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  if (!record->PetData) record->PetData = std::make_shared<PetSaveData>();
  PetSaveData& pet = *record->PetData;
  const PetSummonData* row = table ? table->GetSummonDataByLevel(pet.SummonLevel) : nullptr;
  if (!row || row->SummonRates.empty()) {
    eng::Log::Error("Pet summon: no summon rates for summon level {}; nothing was taken", pet.SummonLevel);
    return;
  }

  // Eggs are spent first, even when there are enough gems. The payment is never split between the
  // two.
  if (eggs >= eggCost) {
    DataManager::ChangePetEgg(-eggCost, true, false);
  } else {
    DataManager::ChangeGem(-DiamondCost, true, false);
    const std::int32_t after = record->Currency->Gem;
    // The balance before the payment is rebuilt from the one after it: 150 gems left at a cost of
    // 100 reports 250 and 150.
    UserBehaviorTracker::SendSpendVirtualCurrency("Gem", DiamondCost, "pet_gacha_" + std::to_string(eggCost), "",
                                                  SaturatingAdd(after, DiamondCost), after);
  }

  const std::int32_t n = FragmentCount();
  const PetSummonData drawn = *row;  // the draw reads a copy: the table may be replaced meanwhile
  std::map<std::int32_t, std::int32_t> result = DrawPets(*table, drawn, n);
  if (!pet.PetFragmentList) pet.PetFragmentList.emplace();
  for (const auto& [id, count] : result) {
    std::int32_t* held = pet.PetFragmentList->TryGet(id);
    pet.PetFragmentList->insert_or_assign(id, SaturatingAdd(held ? *held : 0, count));
  }
  pet.SummonPoint = SaturatingAdd(pet.SummonPoint, n);
  // The threshold sits in the next level's row, and reaching it consumes those points. At level 2
  // with 95 points, a draw of 10 makes 105; if row 3 asks for 100, the player moves to level 3
  // with 5 points left. One summon raises the level by one at most, and without a next row the
  // points simply accumulate.
  if (const PetSummonData* next = table->GetSummonDataByLevel(pet.SummonLevel + 1);
      next && pet.SummonPoint >= next->Point) {
    pet.SummonLevel += 1;
    pet.SummonPoint -= next->Point;
  }
  // One save holds the payment and the draw together.
  DataManager::SavePlayerData().Forget();

  std::string summary;
  for (const auto& [id, count] : result) summary += " " + std::to_string(id) + "x" + std::to_string(count);
  eng::Log::Info("Pet summon: {} fragments at summon level {} ({} points):{}", n, pet.SummonLevel, pet.SummonPoint,
                 summary);

  // Holds its own copy of the result, because the popup may call it after this function has
  // returned.
  auto announce = [result] {
    for (const auto& [id, count] : result) GameEventBus::OnPetFragmentChange.Invoke(id);
    GameEventBus::OnPetSummonLevelChange.Invoke();
  };
  if (LayerManager* layers = LayerManager::Instance())
    layers->ShowPopupSummonPetReward(result, [announce](LayerGroup&) { announce(); });
  else
    announce();
}
