#pragma once
// One hero of the squad screen's list: its lock state, level and price (gems or an ad
// counter), with two attention pulses, one while an upgrade is affordable and one while the
// hero can be unlocked. Tapping it selects the hero everywhere on the screen.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng
class NotifyScaleAnim;

class UIHeroCard : public eng::Component {
 public:
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Image> heroIcon;
  eng::Ref<eng::Image> cardBackground;
  eng::Ref<eng::GameObject> lockObject;
  eng::Ref<eng::GameObject> levelObject;
  eng::Ref<eng::GameObject> selectBorder;
  eng::Ref<eng::Button> cardButton;
  // Render presets of the icon while locked and unlocked.
  std::string lockedMaterial;
  std::string unlockedMaterial;
  eng::Ref<NotifyScaleAnim> unlockScaleAnim;
  eng::Ref<NotifyScaleAnim> upgradeScaleAnim;

  static void Fields(eng::FieldTable<UIHeroCard>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupData(std::int32_t heroId);
  void OnCardClicked();
  void SetSelected(bool selected);
  void SetPriceText(const std::string& text);

  std::int32_t GetHeroId() const { return heroId; }
  std::int32_t GetCurrentLevel() const { return level; }
  bool IsLocked() const { return isLocked; }
  bool IsSelected() const { return isSelected; }

 private:
  void Subscribe();
  void SetLock(bool locked);
  void RefreshPulses();
  void RefreshOwn();
  void OnAdsProgress(std::int32_t id);
  void OnSelected(std::int32_t id);
  void OnAnyHero(std::int32_t) { RefreshOwn(); }

  std::int32_t heroId = 0;
  std::int32_t level = 0;
  bool isLocked = false;
  bool isSelected = false;
  bool subscribed_ = false;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
