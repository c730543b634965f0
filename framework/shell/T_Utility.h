#pragma once
// Small shared helpers: defaults for empty values, safe cancellation, showing many objects,
// and the reward-list arithmetic used wherever rewards are granted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/World.h"
#include "engine/text/TextFormat.h"

namespace eng {
class Button;
class GameObject;
}

class T_Utility {
 public:
  T_Utility() = delete;

  // The "en-US" culture, for texts that must read as in the United States whatever the
  // device's language: pass it to eng::TextFormat.
  static inline const eng::Culture& EN_Culture = eng::Culture::EnUS();

  static int ZeroReplace(int value, int defaultValue) { return value >= 1 ? value : defaultValue; }
  static float ZeroReplace(float value, float defaultValue) { return value > 0.f ? value : defaultValue; }
  static std::string NullReplace(const std::string& text, const std::string& replacement) {
    return text.empty() ? replacement : text;
  }

  // Requests cancellation, then disposes the source; failures of either are dropped.
  static void TryCancel(eng::CancellationTokenSource* source);

  // Shows or hides every object of the list (null entries are skipped).
  static void SetActive(const std::vector<eng::GameObject*>& objects, bool active);
  // Shows or hides the button's object, if there is a button.
  static void SetActive(eng::Button* button, bool active);

  // One click handler on every button of the list (null entries skipped) that runs `action`
  // when it is set. Handlers have no identity of their own, so the call answers a key;
  // RemoveListener takes it off the buttons of a list (0 when nothing was added).
  using ListenerKey = std::uint64_t;
  static ListenerKey RegisterListener(const std::vector<eng::Button*>& buttons, std::function<void()> action);
  static void RemoveListener(const std::vector<eng::Button*>& buttons, ListenerKey key);

  // Shows the step whose index is `index` and hides the others (ShowStep(true/false)).
  template <typename Step>
  static void PlayStep(const std::vector<Step*>& steps, int index) {
    for (Step* step : steps)
      if (step) step->ShowStep(step->StepIndex() == index);
  }

  // A new list: each quantity times the multiplier in single precision, rounded up; a product
  // beyond the 32-bit range saturates, and a NaN product gives 0.
  static std::vector<RewardItem> Multiply(const std::vector<RewardItem>* rewardItems, float multiplier);
  static std::vector<RewardItem> Multiply(const std::vector<RewardItem>& rewardItems, float multiplier) {
    return Multiply(&rewardItems, multiplier);
  }
  // A new list: frames, avatars, guns, tickets and pet fragments merged by kind and item id (in
  // order of first appearance), then every other kind merged by kind alone (in order of the
  // kind's first appearance, keeping the first item id). Sums saturate at the 32-bit range.
  static std::vector<RewardItem> MergeRewards(const std::vector<RewardItem>& rewardItems);

  // Fills an empty reference with the first loaded asset of its type, if any.
  template <typename T>
  static void GetFromResources(std::shared_ptr<T>& asset) {
    if (!asset) asset = eng::FindFirstAsset<T>();
  }
};
