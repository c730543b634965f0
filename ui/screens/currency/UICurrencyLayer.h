#pragma once
// The currency bar: one entry per currency (icon, amount, optional add button) in designer
// columns. The screen that opens it names the currencies it wants; locked features hide their
// entries. Visible entries fill their column's slots in list order and slide there; a change
// of an amount counts the text from the shown value to the new one and shakes the icon when
// it grew.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/records/RewardType.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/currency/UICurrencyData.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng
class RectTransformStateHandle;

struct CurrencyUIItem {
  ::RewardType CurrencyType = ::RewardType::None;
  std::int32_t ColumnIndex = 0;
  eng::Ref<eng::Button> MoreButton;
  eng::Ref<eng::Text> Text;
  eng::Ref<eng::Image> Icon;
  eng::Ref<eng::GameObject> Container;
  eng::Ref<RectTransformStateHandle> StateHandle;
  std::vector<eng::Ref<eng::ParticleSystem>> GainEffects;
  bool EnableShake = true;

  // Run-time.
  std::int32_t LastAmount = 0;
  std::vector<eng::Tween> ShakeHandles;
  eng::Vector2 OriginalIconPos{0.f};
  eng::Vector2 OriginalTextPos{0.f};
  bool PositionInitialized = false;
  eng::Tween ValueAnimationHandle;
  std::uint64_t moreButtonListener = 0;

  // What is shown or hidden: the container, else the add button's object.
  eng::GameObject* Shown() const;

  static void Fields(eng::FieldTable<CurrencyUIItem>& t);
};

struct ColumnConfig {
  std::vector<eng::Vector2> Slots;
  static void Fields(eng::FieldTable<ColumnConfig>& t);
};

class UICurrencyLayer : public LayerBase, public ILayerData<UICurrencyData>, public ICurrencyVisibility {
 public:
  static constexpr int HiddenStateIndex = 0;
  static constexpr int ShownStateIndex = 1;
  static constexpr float kCountDuration = 0.5f;
  static constexpr float kMainMenuPause = 0.5f;

  std::vector<CurrencyUIItem> currencyItems;
  std::vector<ColumnConfig> columns;
  float shakeIntensity = 10.f;
  float shakeDuration = 0.5f;
  std::int32_t shakeCount = 3;

  static void Fields(eng::FieldTable<UICurrencyLayer>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData(UICurrencyData data) override;
  void CheckShowCurrency(UICurrencyData data) override;

  // The bar's count of one currency after a change event.
  eng::Task<void> UpdateCurrencyUI(RewardType type, bool checkVisibility);
  void OnMoreButtonClicked(RewardType type);
  // The entry's add button leads somewhere: only the gems' does, to the shop, once it exists.
  static bool HasMoreRoad(RewardType type);

  // The player's amount of a currency as the bar shows it (0 for types it does not count).
  static std::int32_t GetCurrencyAmount(RewardType type);
  // Whether an entry of that type may show under the current data and feature locks.
  static bool IsVisible(RewardType type, const std::optional<UICurrencyData>& data);

  CurrencyUIItem* GetItem(RewardType type);
  const std::optional<UICurrencyData>& currencyData() const { return currencyData_; }

 private:
  void BuildItemsByType();
  void Layout(bool instant);
  void ShakeIcon(CurrencyUIItem& item);
  void CancelShake(CurrencyUIItem& item);
  void WriteAmount(CurrencyUIItem& item, std::int32_t amount);

  std::map<RewardType, std::size_t> itemsByType_;
  std::optional<UICurrencyData> currencyData_;
};
