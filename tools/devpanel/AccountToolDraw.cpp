// The cheat panel's frame: backdrop, window and the main window's sections, top to bottom.
#include <imgui.h>

#include <algorithm>

#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/core/EnumTable.h"
#include "engine/devgui/DevGui.h"
#include "tools/devpanel/AccountTool.h"
#include "tools/devpanel/AccountToolStyles.h"
#include "ui/screens/currency/TicketSystem.h"

using namespace eng;
namespace gui = eng::devgui;

namespace {

// Draws one frame of the cheat window in immediate mode: the dimmed backdrop, the window and its
// caption, then the main page or the editor page, as editMode says. The main page is a straight
// run of sections in which a field edits a member string in place and the button after it calls
// its handler at once. Because handlers run in the middle of the frame, sections below a clicked
// button can already show the changed record. The record and the ticket system may both be
// missing, and the parts that read them are then skipped.
void Space(float n) { ImGui::Dummy(ImVec2(0.f, n)); }

// A label of the given width and a text field beside it (width 0: the rest of the line).
bool Row(const char* label, float labelWidth, const char* id, std::string& text, float fieldWidth = 0.f) {
  // The field's offset is counted from where the label starts, not from the window edge, so two
  // rows can share a line. With x = 20 and a label width of 150 the field starts at 170, and a
  // second row after SameLine measures from its own x.
  const float x = ImGui::GetCursorPosX();
  devpanel::WithStyle label_(devpanel::Style::Label);
  gui::Text(label);
  ImGui::SameLine(x + labelWidth);
  devpanel::WithStyle field(devpanel::Style::TextField);
  // A negative width in ImGui reaches to the right edge less that many pixels, so -1 fills what is
  // left of the line.
  ImGui::SetNextItemWidth(fieldWidth > 0.f ? fieldWidth : -1.f);
  return gui::InputText(id, text);
}

// ImGui derives the button's id from its label, so two buttons in the same region need different
// labels or a ## suffix.
bool Btn(const char* label, float width = 0.f, float height = 80.f) {
  devpanel::WithStyle style(devpanel::Style::Button);
  return gui::Button(label, Vector2(width, height));
}

bool TintedBtn(const char* label, ImVec4 tint) {
  devpanel::WithStyle style(devpanel::Style::Button);
  devpanel::WithTint t(tint);
  return gui::Button(label, Vector2(-1.f, 80.f));
}

void Header(const std::string& text) {
  devpanel::WithStyle style(devpanel::Style::Header);
  Space(20.f);
  gui::Text(text);
  Space(10.f);
}

void Label(const std::string& text) {
  devpanel::WithStyle style(devpanel::Style::Label);
  // Wrap position 0 stands for the right edge of the content region, so long status lines break
  // there. The push must be matched by the pop below, or later texts would wrap too.
  ImGui::PushTextWrapPos(0.f);
  gui::Text(text);
  ImGui::PopTextWrapPos();
}

}  // namespace

void AccountTool::Draw() {
  // Built once, on the first frame drawn, before the first WithStyle below needs the styles.
  if (!stylesReady) {
    devpanel::MakeStyles();
    stylesReady = true;
  }
  const ImGuiIO& io = ImGui::GetIO();
  const float w = io.DisplaySize.x, h = io.DisplaySize.y;
  // Backdrop: the game dimmed behind the window (the blocker below takes its touches).
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.f, 0.f), ImVec2(w, h), IM_COL32(0, 0, 0, 178));
  const WindowRect r = WindowRectFor(w, h);
  // Position and size are set again on each frame, so the window follows a change of the display
  // size.
  ImGui::SetNextWindowPos(ImVec2(r.x, r.y), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(r.width, r.height), ImGuiCond_Always);
  devpanel::WithStyle style(devpanel::Style::Window);
  // The title is drawn inside the window (as its caption), so the close button at (10, 10)
  // sits on the window itself.
  const int flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar;
  const char* caption = editMode ? kEditTitle : kMainTitle;
  // ImGui takes the window id from the part after ###, so the two pages are separate windows to
  // it, each with its own state, whatever the caption says.
  const std::string title = std::string(caption) + (editMode ? "###AccountTool1" : "###AccountTool0");
  if (gui::Begin(title.c_str(), nullptr, flags)) {
    {
      devpanel::WithStyle captionStyle(devpanel::Style::Caption);
      const float width = ImGui::CalcTextSize(caption).x;
      // Centres the caption but keeps it right of the close button, which spans x 10 to 70. In a
      // window 1000 wide, a 300 wide caption starts at 350; a 900 wide one would start at 50 and
      // is moved to 80.
      ImGui::SetCursorPos(ImVec2(std::max(80.f, (r.width - width) * 0.5f), 20.f));
      ImGui::TextUnformatted(caption);
    }
    // The page is picked once per frame: a click that changes editMode while a page is being drawn
    // shows its effect on the next frame.
    if (editMode)
      DrawEditor(w);
    else
      DrawMain(w);
  }
  // ImGui wants End after each Begin, even one that returned false, so this stays outside the if.
  gui::End();
}

// The record and the ticket system are looked up once here and used down to the end of the page.
// Buttons outside a check on p are drawn without a record as well, so their handlers can be called
// in that state.
void AccountTool::DrawMain(float screenWidth) {
  ImGui::SetCursorPos(ImVec2(10.f, 10.f));
  if (Btn("✖", 60.f, 60.f)) {
    ClosePanel();
    // Leaves before BeginChild, so there is no child region to end on this path.
    return;
  }
  Space(80.f);
  devpanel::WithStyle scrollbar(devpanel::Style::Scrollbar);
  // Only this region scrolls; the caption and the close button stay put above it. Each way out
  // from here on has to pass an EndChild.
  ImGui::BeginChild("##mainScroll", ImVec2(0.f, 0.f), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  PlayerData* p = DataManager::PlayerData.get();
  TicketSystem* tickets = TicketSystem::Existing();

  if (p) {
    {
      devpanel::WithStyle s(devpanel::Style::Header);
      gui::Text(CurrencyLine());
    }
    Label(LoginLine());
    devpanel::WithStyle s(devpanel::Style::Header);
    gui::Text(TokenAndTicketLine());
  }

  Header("🏁 END GAME");
  if (Btn("🏆 Thắng (F2)")) OnWinMatchClicked();
  ImGui::SameLine();
  if (Btn("❌ Thua (F3)")) OnLoseMatchClicked();
  // Ending a match can close the panel. The rest of the page is then dropped for this frame, with
  // the child region ended first to keep the Begin and End calls paired.
  if (!panelOpen) {
    ImGui::EndChild();
    return;
  }
  Space(30.f);

  Header("🎮 LOAD LEVEL");
  Row("Timeline ID:", 200.f, "##timeline", timelineText);
  Space(10.f);
  Row("Era ID:", 200.f, "##era", eraText);
  Space(5.f);
  Row("Content ID:", 200.f, "##content", contentText);
  Space(20.f);
  if (Btn("🚀 Load Level")) OnLoadLevelClicked();
  Space(40.f);

  Header("💵 TIỀN TỆ");
  // One field with its button. The table is rebuilt on the stack each frame and points at this
  // component's own strings; the handler gets no argument and finds its amount in the member that
  // the field edits.
  struct CurrencyRow {
    const char* label;
    float width;
    const char* id;
    std::string* text;
    const char* button;
    void (AccountTool::*handler)();
  };
  const CurrencyRow currencies[] = {
      {"Số Cash thêm:", 250.f, "##cash", &cashText, "➕ Thêm Cash", &AccountTool::OnAddCashClicked},
      {"Số Gem thêm:", 250.f, "##gem", &gemText, "💎 Thêm Gem", &AccountTool::OnAddGemClicked},
      {"Số Trophy thêm:", 250.f, "##trophy", &trophyText, "🏆 Thêm Trophy", &AccountTool::OnAddTrophyClicked},
      {"Số BPKey thêm:", 250.f, "##bpkey", &bpKeyText, "🔑 Thêm BPKey", &AccountTool::OnAddBPKeyClicked},
      {"Số ChallengeToken thêm:", 350.f, "##token", &challengeTokenText, "🌕 Thêm ChallengeToken",
       &AccountTool::OnAddChallengeTokenClicked},
  };
  for (const CurrencyRow& c : currencies) {
    Row(c.label, c.width, c.id, *c.text);
    Space(10.f);
    // Tested after the field is drawn, so a click sees the text as edited in this same frame.
    if (Btn(c.button)) (this->*c.handler)();
    Space(30.f);
  }
  Space(10.f);

  Header("🐾 PET & SUMMON");
  Row("Pet ID:", 150.f, "##petId", petIdText, 150.f);
  ImGui::SameLine();
  Row("Số mảnh:", 150.f, "##petFragments", petFragmentText);
  Space(10.f);
  if (Btn("🧬 Thay đổi Pet Fragment")) OnChangePetFragmentClicked();
  Space(20.f);
  if (Btn("🐶 Thêm tất cả Pet")) OnAddAllPetsClicked();
  Space(30.f);
  const CurrencyRow pets[] = {
      {"Summon Level:", 250.f, "##summonLevel", &summonLevelText, "⬆️ Thay đổi Summon Level",
       &AccountTool::OnChangeSummonLevelClicked},
      {"Summon Point:", 250.f, "##summonPoint", &summonPointText, "💎 Thay đổi Summon Point",
       &AccountTool::OnChangeSummonPointClicked},
      {"Pet Feed:", 250.f, "##petFeed", &petFeedText, "🍖 Thay đổi Pet Feed", &AccountTool::OnChangePetFeedClicked},
      {"Pet Egg:", 250.f, "##petEgg", &petEggText, "🥚 Thay đổi Pet Egg", &AccountTool::OnChangePetEggClicked},
  };
  for (const CurrencyRow& c : pets) {
    Row(c.label, c.width, c.id, *c.text);
    Space(10.f);
    if (Btn(c.button)) (this->*c.handler)();
    Space(30.f);
  }
  if (Btn("🔄 Reset Pet Shop")) OnResetPetShopClicked();
  Space(40.f);

  Header("🏹 TOWER ATTACK");
  if (p && p->TowerAttackData) {
    const auto& t = *p->TowerAttackData;
    Label("Loop: " + std::to_string(t.LevelLoop) + " | Display: " + std::to_string(t.LevelDisplay) +
          " | Over: " + std::to_string(t.LevelOver));
    if (t.WheelData)
      Label("Wheel: Card " + std::to_string(t.WheelData->CardCount) + " | Lvl " + std::to_string(t.WheelData->CardLevel) +
            " | Star " + std::to_string(t.WheelData->CardStar));
  }
  Space(40.f);

  Header("❤️ ENERGY");
  Row("Số Energy thêm:", 250.f, "##energy", energyText);
  Space(10.f);
  if (Btn("➕ Thêm Energy")) OnAddEnergyClicked();
  Space(10.f);
  if (Btn("⏩ Energy CD còn 30s")) OnFastRecoverEnergyClicked();
  Space(30.f);

  if (tickets) {
    // Runs over the whole enum, whether or not the record holds that kind; the editor page, in
    // contrast, lists only kinds present in the record.
    for (TicketType kind : EnumValues<TicketType>()) {
      const std::string name = EnumToString(kind);
      Header("🎫 TICKET: " + name);
      // Adds "1" the first time a kind is drawn and afterwards leaves the typed text alone. The
      // entry's address in a std::map is stable, so the field can edit it in place.
      auto [entry, added] = ticketAddAmounts.try_emplace(kind, "1");
      (void)added;
      // The kind's name makes the id unique; with one shared id the fields of all kinds would act
      // as a single widget to ImGui.
      Row("Số Ticket thêm:", 250.f, ("##ticket" + name).c_str(), entry->second);
      Space(10.f);
      if (Btn(("➕ Thêm " + name).c_str())) OnAddTicketClicked(kind);
      ImGui::SameLine();
      if (Btn(("⏩ CD " + name + " còn 30s").c_str())) OnFastRecoverTicketClicked(kind);
      Space(30.f);
    }
  }

  Row("Số SkipAds thêm:", 250.f, "##skipAds", skipAdsText);
  Space(10.f);
  if (Btn("➕ Thêm SkipAds")) OnAddSkipAdsClicked();
  Space(30.f);

  // The one row on this page whose result is used: the count has no button and is applied when the
  // text changes.
  if (Row("Số EnergyJar:", 250.f, "##energyJar", energyJarText)) OnEnergyJarEdited();
  // The field shows the stored count whenever it is not being typed in.
  if (p && !ImGui::IsItemActive()) energyJarText = std::to_string(p->EnergyJarCount);
  Space(20.f);

  if (p && p->PremiumEnergyActiveData) {
    Label("✨ Premium Energy End Time: " + p->PremiumEnergyActiveData->EndTimeString.value_or(""));
    if (Btn("⏩ Kết thúc sau 10s (+10s)")) OnPremiumEnergyShift(10);
    ImGui::SameLine();
    if (Btn("⏩ Kết thúc ngay (-10s)")) OnPremiumEnergyShift(-10);
    Space(40.f);
  }

  Header("🎫 BATTLE PASS");
  if (p && p->BattlePassData) {
    const auto& bp = *p->BattlePassData;
    Label("Level: " + std::to_string(bp.Level) + " | Exp: " + std::to_string(bp.Exp) +
          " | Premium: " + (bp.IsPremium ? "True" : "False"));
    Label("End Time: " + bp.EndEventTimeString.value_or(""));
    if (Btn("⏩ Kết thúc ngay sau 10s")) OnBattlePassEndNow();
  }
  Space(40.f);

  Header("🔫 SÚNG");
  // The editor's "Add Gun ID:" field edits this same string, so a number typed in one page appears
  // in the other.
  Row("Gun ID:", 250.f, "##gunId", gunIdText);
  Space(10.f);
  if (Btn("🔫 Change Gun")) OnChangeGunClicked();
  Space(40.f);

  Header("🦸 HERO");
  Row("Hero ID:", 250.f, "##heroId", heroIdText);
  Space(10.f);
  if (Btn("🦸 Change Hero")) OnChangeHeroClicked();
  Space(10.f);
  if (Btn("⚔️ Active Hero Trial")) OnActiveHeroTrialClicked();
  Space(40.f);

  Header("📺 HERO ADS WATCHED");
  Row("Hero ID:", 150.f, "##heroAdsId", heroAdsIdText, 150.f);
  ImGui::SameLine();
  Row("Ads Count:", 150.f, "##heroAdsCount", heroAdsCountText);
  Space(10.f);
  if (Btn("📺 Update Ads Watched")) OnUpdateHeroAdsClicked();
  Space(10.f);
  if (Btn("📺 Activate Unlock Hero By Ads")) OnActivateUnlockHeroByAdsClicked();

  Header("👤 TÀI KHOẢN");
  Space(20.f);
  if (TintedBtn("🗑️ Xóa Account (Reset All)", ImVec4(1.f, 0.3f, 0.3f, 1.f))) OnRemoveAccountClicked();
  Space(20.f);
  Label("⚠️ Lưu ý: Xóa account sẽ reset toàn bộ dữ liệu!");
  Space(20.f);

  {
    // A local copy is enough: the field is read-only and serves for viewing and selecting the
    // text.
    std::string deviceId = GameConfig::DeviceId();
    const float x = ImGui::GetCursorPosX();
    Label("Device ID:");
    ImGui::SameLine(x + 200.f);
    // The width follows the screen, not the window: 768 pixels on a screen 1920 wide, and the
    // floor of 300 on one 600 wide, where 40 percent would be 240.
    ImGui::SetNextItemWidth(std::max(screenWidth * 0.4f, 300.f));
    gui::InputText("##deviceId", deviceId, ImGuiInputTextFlags_ReadOnly);
    ImGui::SameLine();
    if (Btn("📋 Copy", 150.f, 60.f)) OnCopyDeviceIdClicked();
    if (CopyMessageShowing()) {
      devpanel::WithStyle s(devpanel::Style::CopyMessage);
      gui::Text(copyMessage);
    }
  }

  Space(20.f);
  if (p) {
    devpanel::WithStyle toggle(devpanel::Style::Toggle);
    // The checkbox flips a copy, so the change reaches the record through the setter and not by a
    // direct write here.
    bool native = p->IsNative;
    const float x = ImGui::GetCursorPosX();
    gui::Text("Is Native:");
    ImGui::SameLine(x + 300.f);
    if (gui::Checkbox("##isNative", &native)) SetIsNative(native);
    Space(20.f);
    bool removeAds = p->RemoveImperativeAds;
    gui::Text("Remove Ads:");
    ImGui::SameLine(x + 300.f);
    if (gui::Checkbox("##removeAds", &removeAds)) SetRemoveAds(removeAds);
  }
  Space(20.f);

  if (TintedBtn("✏️ Sửa Tất Cả Thông Tin", ImVec4(0.2f, 0.7f, 1.f, 1.f))) OpenEditPanel();
  Space(20.f);
  if (TintedBtn("🔄 Clear Tutorial Hero Data", ImVec4(1.f, 0.6f, 0.2f, 1.f))) OnClearTutorialDataClicked();
  Space(20.f);
  ImGui::EndChild();
}
