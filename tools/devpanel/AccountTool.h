#pragma once
// The developer cheat panel: one window drawn on the immediate-mode overlay over a full-screen
// touch blocker, showing the player's save state and one-click cheats (currencies, energy,
// tickets, pets, end of match, level loading, hero popups, account removal). While it is open
// the game is paused (time scale 0). Developer builds only; nothing in the game opens it: the
// F1 key, the corner button of "DevToolsCanvas" and `--dev-panel` call OpenPanel/TogglePanel.
//
// Labels are fixed texts drawn exactly as written here; "F2" and "F3" in two of them are only
// text. Amounts are read as 32-bit integers in the invariant culture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/records/TicketType.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {
class GameObject;
}
struct PlayerData;

class AccountTool : public eng::Component {
 public:
  static constexpr const char* kMainTitle = "Account Tool";
  static constexpr const char* kEditTitle = "✏️ Sửa Tất Cả Thông Tin PlayerData";
  static constexpr const char* kBlockerName = "AccountTool_UIBlocker";
  static constexpr int kBlockerSortingOrder = 9999;

  // ---- state
  bool panelOpen = false;
  bool editMode = false;
  float savedTimeScale = 1.f;
  eng::Ref<eng::GameObject> uiBlocker;

  // ---- the main window's input texts
  std::string timelineText = "0", eraText = "0", contentText = "0";
  std::string cashText = "1000", gemText = "100", trophyText = "50", bpKeyText = "20", challengeTokenText = "100";
  std::string energyText = "1", skipAdsText = "10";
  std::string gunIdText = "0", heroIdText = "0";
  std::string heroAdsIdText = "2", heroAdsCountText = "0";
  std::string petIdText = "1", petFragmentText = "10";
  std::string summonLevelText = "1", summonPointText = "0", petFeedText = "100", petEggText = "10";
  // Per ticket kind; a missing entry shows and adds "1".
  std::map<TicketType, std::string> ticketAddAmounts;
  std::string energyJarText;  // the jar field mirrors the stored count

  std::string copyMessage;
  double copyMessageTime = 0.0;  // real seconds since start-up
  eng::Vector2 mainScroll{0.f}, editScroll{0.f};
  bool stylesReady = false;

  // ---- the save-record editor (its form lives in AccountToolEditor.cpp)
  struct EditForm;
  std::unique_ptr<EditForm> editForm;
  // Fills the form from the live record (nothing without one).
  void LoadEditPanelData();
  // Writes the form back (missing sub-records created), then saves once.
  void SaveEditPanelData();
  // The form's text under a label ("Cash:"), the n-th when the label repeats; null for none.
  std::string* EditFieldText(const std::string& label, int nth = 1);

  AccountTool();
  ~AccountTool() override;

  // ---- open and close
  void OpenPanel();
  void ClosePanel();
  void TogglePanel();
  void OpenEditPanel();
  void CloseEditPanel();

  // The window's rectangle for a screen of that size (pixels, top-left origin): at most
  // 1000 x 1200, 40 pixels clear of each edge on a smaller screen, centred.
  struct WindowRect {
    float x, y, width, height;
  };
  static WindowRect WindowRectFor(float screenWidth, float screenHeight);

  // The status lines of the record (empty without one), as drawn.
  static std::string CurrencyLine();
  static std::string LoginLine();
  static std::string TokenAndTicketLine();
  static std::string EnergyText();

  // ---- button handlers
  void OnWinMatchClicked();
  void OnLoseMatchClicked();
  void OnLoadLevelClicked();
  void OnAddCashClicked();
  void OnAddGemClicked();
  void OnAddTrophyClicked();
  void OnAddBPKeyClicked();
  void OnAddChallengeTokenClicked();
  void OnChangePetFragmentClicked();
  void OnAddAllPetsClicked();
  void OnChangeSummonLevelClicked();
  void OnChangeSummonPointClicked();
  void OnChangePetFeedClicked();
  void OnChangePetEggClicked();
  void OnResetPetShopClicked();
  void OnAddEnergyClicked();
  void OnFastRecoverEnergyClicked();
  void OnAddTicketClicked(TicketType kind);
  void OnFastRecoverTicketClicked(TicketType kind);
  void OnAddSkipAdsClicked();
  void OnChangeGunClicked();
  void OnChangeHeroClicked();
  void OnActiveHeroTrialClicked();
  void OnUpdateHeroAdsClicked();
  void OnActivateUnlockHeroByAdsClicked();
  // Started, not awaited: the save stop, the wait for saves and posts in flight, the backend's
  // remove request, then (whatever it answered) the wipe, the settings and the quit.
  void OnRemoveAccountClicked();
  void OnClearTutorialDataClicked();
  void OnCopyDeviceIdClicked();
  // The jar field's text: a whole number other than the stored count becomes the count.
  void OnEnergyJarEdited();
  void OnPremiumEnergyShift(int seconds);
  void OnBattlePassEndNow();
  void SetIsNative(bool value);
  void SetRemoveAds(bool value);

  // The account removal itself (OnRemoveAccountClicked starts it).
  eng::Task<void> RemoveAccount();
  // How long the removal waits for saves and posts already under way (real seconds).
  static inline double RemoveWaitSeconds = 10.0;

  // Whether the copy message still shows (2 s of real time after the copy).
  bool CopyMessageShowing() const;

  bool WantsUpdate() const override { return false; }
  void OnDestroy() override;

  // Parses a 32-bit integer the way every field does (whole text, invariant culture).
  static bool ParseInt(const std::string& text, std::int32_t& out);

 private:
  void EnsureDrawer();
  void Draw();
  void DrawMain(float screenWidth);
  void DrawEditor(float screenWidth);
  void DrawEditorHeroAndFunctionLists(PlayerData& record);
  void DrawEditorGunList(PlayerData& record);
  void RefillFromRecord();
  void BuildBlocker();
  void EndMatch(bool win);
  void ChangeByText(const std::string& text, void (*change)(std::int32_t, bool, bool));

  std::uint64_t drawer_ = 0;
  bool drawerAdded_ = false;
};
