#pragma once
// The summon result: an egg breaks, then the drawn pets pop up in the middle and fly to their
// places in the grid. The popup cannot be closed until the reveal has ended.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/core/MonoPool.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/CenteredGridLayoutGroup.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/heroes/UIPetCardReward.h"

class UIPopupSummonPetReward : public LayerBase, public ILayerData<std::map<std::int32_t, std::int32_t>> {
 public:
  eng::Ref<UIPetCardReward> petCardRewardPF;
  eng::Ref<eng::RectTransform> content;
  eng::Ref<eng::CanvasGroup> cardContainerCG;
  eng::Ref<eng::GameObject> eggBreakAnim;
  std::vector<eng::Ref<eng::GameObject>> closeButtons;
  eng::Ref<CenteredGridLayoutGroup> gridLayoutGroup;
  eng::Ref<eng::ContentSizeFitter> contentSizeFitter;
  AudioClipName soundSummon = AudioClipName::SFX_Gacha;

  // The reveal's steps, in game seconds.
  static constexpr float EggSeconds = 3.25f;
  static constexpr float PopDelay = 0.2f;
  static constexpr float PopSeconds = 0.4f;
  static constexpr float FlySeconds = 0.6f;

  using LayerBase::InitData;
  void InitData(std::map<std::int32_t, std::int32_t> rewards) override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;
  // The cards of this result, in the result's order.
  std::vector<UIPetCardReward*> Cards() const { return cardPool_ ? cardPool_->Data() : std::vector<UIPetCardReward*>{}; }

  static void Fields(eng::FieldTable<UIPopupSummonPetReward>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, petCardRewardPF, content, cardContainerCG, eggBreakAnim, closeButtons, gridLayoutGroup,
                   contentSizeFitter, soundSummon);
  }

 private:
  void SpawnRewards();
  void SetLayout(bool on);
  void SetCloseButtons(bool shown);
  eng::Task<void> PlaySummonAnim();

  std::map<std::int32_t, std::int32_t> rewards_;
  std::unique_ptr<MonoPool<UIPetCardReward>> cardPool_;
  std::vector<std::pair<eng::Ref<eng::RectTransform>, eng::Vector2>> cardTargets_;
};
