#pragma once
// "currency_demo": the currency bar and the heart counter over the main menu. Buttons claim
// rewards (the reward popup opens; its close flies them into the bar and the counts follow),
// spend hearts, open the refill popup (its ad answered by the ads stand-in), fly a grid of
// rewards and burst coins from a button. The status line shows the wallet.
#include <string>
#include <vector>

#include "data/records/RewardItem.h"
#include "engine/core/Component.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class CurrencyDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  // The twelve kinds the claim button grants.
  static std::vector<RewardItem> SampleRewards();

  void ClaimSample();
  void ClaimGems();
  void SpendHeart();
  void RefillPopup();
  void GridFlight();
  void CoinBurst();

  void Start() override;
  void Update() override;

 private:
  void Say(const std::string& line);
  eng::Text* status_ = nullptr;
  eng::RectTransform* burstSource_ = nullptr;
  std::string last_;
};
