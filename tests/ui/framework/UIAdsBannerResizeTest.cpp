/*
 * Checks a panel that makes room for an ad banner by moving up or getting shorter, and returns to
 * its first layout when the banner hides. The fixture drives a real manager through loading and
 * showing, with frames stepped in between so that its events arrive.
 */
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "services/ads/AdsFixture.h"
#include "ui/framework/UIAdsBannerResize.h"

namespace ads_test {
namespace {

using Mode = UIAdsBannerResize::MoveMode;

class UIAdsBannerResizeTest : public AdsWorld {
 protected:
  // A manager whose banner is loaded and, when asked, on screen.
  std::shared_ptr<MediationAdManager> BannerUp(bool show) {
    auto m = Started(false);
    PastTheGate();
    m->RequestShowBannerAd();
    Frames(3);
    if (show) {
      m->ShowBannerAds();
      Frames(2);
    }
    return m;
  }
  UIAdsBannerResize* Panel(Mode mode, float y = 40.f, float height = 600.f) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Panel");
    auto* r = static_cast<eng::RectTransform*>(go->transform());
    // Width 500 and x 7 are there to show that a mode leaves the other axis alone.
    r->SetSizeDelta({500.f, height});
    r->SetAnchoredPosition({7.f, y});
    // Set before the component wakes: the mode is scene data.
    go->SetActive(false);
    UIAdsBannerResize* c = go->AddComponent<UIAdsBannerResize>();
    c->moveMode = mode;
    c->moveUpPercent = 50.f;
    go->SetActive(true);
    return c;
  }
  static eng::RectTransform* Rect(UIAdsBannerResize* c) { return static_cast<eng::RectTransform*>(c->transform()); }
};

TEST_F(UIAdsBannerResizeTest, TheBannerHeightIsScaledToTheReferenceScreenWithinItsBounds) {
  auto m = BannerUp(false);
  UIAdsBannerResize* c = Panel(Mode::ShiftUp);
  const float h = m->GetBannerHeight();
  // The factor is 1920 / screen height, held between 0.8 and 1.5: 3840 gives 0.5 and is raised to
  // 0.8, 960 gives 2 and is cut to 1.5, and 2400 lands exactly on 0.8.
  const std::vector<std::pair<int, float>> cases = {{1920, 1.f}, {3840, 0.8f}, {960, 1.5f}, {2400, 0.8f}};
  for (auto [screen, factor] : cases) {
    eng::Screen::SetResolution(1080, screen);
    EXPECT_FLOAT_EQ(c->BannerHeightInReference(), h * factor) << screen;
  }
}

TEST_F(UIAdsBannerResizeTest, EachModeMovesFromTheRememberedLayoutAndPutsItBack) {
  // At this height the scale factor is 1, so the manager's banner height can be used unchanged in
  // the sums below.
  eng::Screen::SetResolution(1080, 1920);
  auto m = BannerUp(false);
  UIAdsBannerResize* up = Panel(Mode::ShiftUp);
  UIAdsBannerResize* shorter = Panel(Mode::ResizeBottom);
  UIAdsBannerResize* half = Panel(Mode::ShiftUpByPercent);
  const float h = m->GetBannerHeight();
  m->ShowBannerAds();
  Frames(2);
  // The shift is computed from the remembered y of 40, so a repeated event gives 40 + h again and
  // not 40 + 2h.
  up->OnBannerShow();  // a second shown event must not add up
  EXPECT_FLOAT_EQ(Rect(up)->anchoredPosition().y, 40.f + h);
  EXPECT_FLOAT_EQ(Rect(up)->anchoredPosition().x, 7.f);
  EXPECT_FLOAT_EQ(Rect(shorter)->sizeDelta().y, 600.f - h);
  EXPECT_FLOAT_EQ(Rect(shorter)->sizeDelta().x, 500.f);
  EXPECT_FLOAT_EQ(Rect(half)->anchoredPosition().y, 40.f + h / 2);

  m->HideBannerAd();
  Frames(2);
  EXPECT_FLOAT_EQ(Rect(up)->anchoredPosition().y, 40.f);
  EXPECT_FLOAT_EQ(Rect(shorter)->sizeDelta().y, 600.f);
  EXPECT_FLOAT_EQ(Rect(half)->anchoredPosition().y, 40.f);
}

TEST_F(UIAdsBannerResizeTest, AtCreationItFollowsTheBannerUnlessForcedAdsWereBoughtAway) {
  eng::Screen::SetResolution(1080, 1920);
  auto m = BannerUp(true);
  ASSERT_TRUE(m->IsBannerShowing());
  // The banner was shown before this panel existed and no frame is stepped afterwards, so the
  // panel has to ask for the banner's state as it wakes.
  UIAdsBannerResize* follows = Panel(Mode::ShiftUp);
  EXPECT_FLOAT_EQ(Rect(follows)->anchoredPosition().y, 40.f + m->GetBannerHeight());
  // Set before the second panel is created, because the choice to stay put is made when it wakes.
  DataManager::PlayerData->RemoveImperativeAds = true;
  UIAdsBannerResize* kept = Panel(Mode::ShiftUp);
  EXPECT_FLOAT_EQ(Rect(kept)->anchoredPosition().y, 40.f);
  EXPECT_FLOAT_EQ(kept->baseY(), 40.f);
}

}  // namespace
}  // namespace ads_test
