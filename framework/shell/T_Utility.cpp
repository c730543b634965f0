/*
 * Carries out the reward arithmetic and the button-listener bookkeeping. Reward quantities pass
 * through the two saturating helpers, so a large grant stops at the 32-bit limit and does not
 * wrap. RegisterListener records each handler under a key in a table held by the current World,
 * and RemoveListener must run in that same World to find it again.
 */
#include "framework/shell/T_Utility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"

namespace {

// Adds in 64 bits, where two 32-bit values cannot overflow, and then clamps: 2,000,000,000 +
// 2,000,000,000 gives 2,147,483,647.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}

// Rounds towards positive infinity: 2.1 gives 3 and -2.1 gives -2. NaN and out-of-range values are
// settled before the cast, which is undefined for them.
std::int32_t CeilToInt32(float product) {
  if (std::isnan(product)) return 0;
  const float up = std::ceil(product);
  // 2^31 is the first float past the range.
  if (up >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
  // -2^31 itself fits the range, so this test is strict while the upper one is not.
  if (up < -2147483648.f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(up);
}

// For these kinds the item id tells one reward from another, so MergeRewards keeps different ids
// apart. A kind that is not listed is summed whatever its id.
bool MergesByItemId(RewardType t) {
  switch (t) {
    case RewardType::Frame:
    case RewardType::Avatar:
    case RewardType::Gun:
    case RewardType::Ticket:
    case RewardType::PetFragment:
      return true;
    default:
      return false;
  }
}

}  // namespace

void T_Utility::TryCancel(eng::CancellationTokenSource* source) {
  if (source == nullptr) return;
  try {
    source->Cancel();
    source->Dispose();
  } catch (...) {
    // A source that cannot be cancelled or disposed any more is done with anyway.
  }
}

void T_Utility::SetActive(const std::vector<eng::GameObject*>& objects, bool active) {
  for (eng::GameObject* go : objects)
    if (go) go->SetActive(active);
}

void T_Utility::SetActive(eng::Button* button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

namespace {
// Which listener each key put on which button, per World.
struct ButtonListeners : eng::WorldService {
  explicit ButtonListeners(eng::World&) {}
  std::uint64_t next = 0;
  struct Added {
    // A Ref and not a raw pointer, so that RemoveListener can tell when the button has died.
    eng::Ref<eng::Button> button;
    eng::UIEvent<>::Handle handle;
  };
  std::unordered_map<std::uint64_t, std::vector<Added>> byKey;
};
}  // namespace

T_Utility::ListenerKey T_Utility::RegisterListener(const std::vector<eng::Button*>& buttons,
                                                   std::function<void()> action) {
  if (buttons.empty()) return 0;
  auto& reg = eng::World::Current().Service<ButtonListeners>();
  // Incremented before use: the first key is 1, which leaves 0 free to mean no registration.
  const ListenerKey key = ++reg.next;
  // One function object serves every button, so state kept inside the action is common to them
  // all. It lives until the last handler holding it is gone.
  auto shared = std::make_shared<std::function<void()>>(std::move(action));
  for (eng::Button* b : buttons) {
    if (!b) continue;
    const auto h = b->onClick.AddListener([shared] {
      if (*shared) (*shared)();
    });
    reg.byKey[key].push_back({eng::Ref<eng::Button>(b), h});
  }
  return key;
}

// Takes the key's handlers off the listed buttons only; the key stays valid for the others. An
// unknown key, or 0, does nothing.
void T_Utility::RemoveListener(const std::vector<eng::Button*>& buttons, ListenerKey key) {
  auto* reg = eng::World::Current().FindService<ButtonListeners>();
  if (!reg || key == 0) return;
  auto it = reg->byKey.find(key);
  if (it == reg->byKey.end()) return;
  auto& added = it->second;
  for (eng::Button* b : buttons) {
    if (!b) continue;
    added.erase(std::remove_if(added.begin(), added.end(),
                               [&](const ButtonListeners::Added& a) {
                                 if (a.button.Get() != b) return false;
                                 // Detached inside the predicate, while the handle is still at
                                 // hand; remove_if visits each entry exactly once.
                                 b->onClick.RemoveListener(a.handle);
                                 return true;
                               }),
                added.end());
  }
  // Entries of buttons that died since are dropped too.
  added.erase(std::remove_if(added.begin(), added.end(), [](const auto& a) { return !a.button.Get(); }), added.end());
  // Must stay last, as erasing the entry leaves the reference `added` dangling.
  if (added.empty()) reg->byKey.erase(it);
}

std::vector<RewardItem> T_Utility::Multiply(const std::vector<RewardItem>* rewardItems, float multiplier) {
  std::vector<RewardItem> out;
  if (rewardItems == nullptr) return out;
  out.reserve(rewardItems->size());
  for (const RewardItem& item : *rewardItems) {
    // The product is kept in single precision: 10 x 1.1 is 11, not 11.00000024 rounded up to 12.
    const float product = static_cast<float>(item.Quantity) * multiplier;
    out.push_back(RewardItem{item.RewardType, item.ItemId, CeilToInt32(product)});
  }
  return out;
}

std::vector<RewardItem> T_Utility::MergeRewards(const std::vector<RewardItem>& rewardItems) {
  std::vector<RewardItem> byId;
  std::vector<RewardItem> byKind;
  for (const RewardItem& item : rewardItems) {
    // Two lists keep the id-merged kinds ahead of the rest. Gun 7 x1, Gun 8 x1, Gun 7 x2 becomes
    // Gun 7 x3, Gun 8 x1.
    std::vector<RewardItem>& list = MergesByItemId(item.RewardType) ? byId : byKind;
    const bool byItem = &list == &byId;
    RewardItem* found = nullptr;
    for (RewardItem& e : list)
      if (e.RewardType == item.RewardType && (!byItem || e.ItemId == item.ItemId)) {
        found = &e;
        break;
      }
    if (found) found->Quantity = SaturatingAdd(found->Quantity, item.Quantity);
    else list.push_back(item);
  }
  byId.insert(byId.end(), byKind.begin(), byKind.end());
  return byId;
}
