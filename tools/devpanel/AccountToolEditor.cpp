// The save-record editor: a form over the record's members. Loading copies the record into
// texts and flags; saving writes every text that parses back (a text that does not parse keeps
// its member), creates missing sub-records, and saves once. The owned heroes, unlocked functions
// and owned guns are edited in place and saved at each click.
#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "data/records/OfferChainSaveData.h"
#include "data/service/DataManager.h"
#include "engine/core/EnumTable.h"
#include "engine/devgui/DevGui.h"
#include "framework/services/DateTimeHelper.h"
#include "tools/devpanel/AccountTool.h"
#include "tools/devpanel/AccountToolStyles.h"
#include "ui/screens/currency/TicketSystem.h"

using namespace eng;
namespace gui = eng::devgui;

namespace {

// Edits the save record through one static table, whose rows name a section, a label, a kind of
// value and a way to reach the member. Loading, drawing and saving all walk that table, and a
// row's index also selects its text or flag in the form and its widget id. Loading reads without
// creating anything, drawing changes only the form, and saving writes back, creates missing
// sub-records and starts one save. Tickets follow the same path through maps keyed by kind. The
// hero, function and gun lists bypass the form and change the live record at each click.
enum class Kind { Int, Float, Text, Flag };

// Where a member lives: a pointer into the record, optionally creating the sub-record on the way.
struct Member {
  // One of the four accessors is set, the one that matches the row's Kind; calling an empty
  // std::function throws, so the two must agree. The bool asks for missing sub-records to be
  // created. A null result means that there is nowhere to read or write.
  std::function<std::int32_t*(PlayerData&, bool)> i;
  std::function<float*(PlayerData&, bool)> f;
  std::function<NullableText*(PlayerData&, bool)> t;
  std::function<bool*(PlayerData&, bool)> b;
};

struct FormField {
  const char* section;  // a new section starts where this is set
  const char* label;
  Kind kind;
  Member at;
  // The text shown until a load finds a value. Flag rows make no use of it.
  const char* initial = "0";
  bool headerLine = false;  // a title drawn as a plain header line, without section spacing
};

// Without create, a missing sub-record gives null and the record stays untouched. With create, a
// default one is attached and remains in the record, even if no text is then written into it.
template <typename T>
T* Sub(RecordRef<T>& ref, bool create) {
  if (!ref && create) ref = std::make_shared<T>();
  return ref.get();
}

// The TOP macros reach members that sit directly in the record, so they never give null and ignore
// the create flag. The position in the braces (int, float, text, bool) decides which accessor is
// filled.
#define TOP_I(m) Member{[](PlayerData& p, bool) { return &p.m; }, {}, {}, {}}
#define TOP_T(m) Member{{}, {}, [](PlayerData& p, bool) { return &p.m; }, {}}
#define TOP_B(m) Member{{}, {}, {}, [](PlayerData& p, bool) { return &p.m; }}
#define TOP_F(m) Member{{}, [](PlayerData& p, bool) { return &p.m; }, {}, {}}
// The SUB macros go through a sub-record. SUB_I(Currency, Cash) gives null on loading a record
// without Currency, while on saving it creates Currency first and then gives the address of Cash.
#define SUB_I(s, m) \
  Member{[](PlayerData& p, bool c) -> std::int32_t* { auto* r = Sub(p.s, c); return r ? &r->m : nullptr; }, {}, {}, {}}
#define SUB_F(s, m) \
  Member{{}, [](PlayerData& p, bool c) -> float* { auto* r = Sub(p.s, c); return r ? &r->m : nullptr; }, {}, {}}
#define SUB_T(s, m) \
  Member{{}, {}, [](PlayerData& p, bool c) -> NullableText* { auto* r = Sub(p.s, c); return r ? &r->m : nullptr; }, {}}
#define SUB_B(s, m) \
  Member{{}, {}, {}, [](PlayerData& p, bool c) -> bool* { auto* r = Sub(p.s, c); return r ? &r->m : nullptr; }}

// The premium-energy record is written only when it exists.
Member PremiumEnd() {
  // Ignores the create flag, so saving without this record drops the row's text.
  return Member{{}, {}, [](PlayerData& p, bool) -> NullableText* {
                  return p.PremiumEnergyActiveData ? &p.PremiumEnergyActiveData->EndTimeString : nullptr;
                }, {}};
}

// Two levels deep: the wheel hangs from the tower attack record. Without create, the walk stops at
// the first one missing; with it, both are made in turn. The member pointer lets the three wheel
// rows share this code.
Member TowerWheel(std::int32_t WheelData::*m) {
  return Member{[m](PlayerData& p, bool c) -> std::int32_t* {
                  TowerAttackChallengeSaveData* t = Sub(p.TowerAttackData, c);
                  WheelData* w = t ? Sub(t->WheelData, c) : nullptr;
                  return w ? &(w->*m) : nullptr;
                }, {}, {}, {}};
}

// Index of the pet-egg text: the pet section's "Pet Egg:" edits the same text.
constexpr std::size_t kPetEgg = 15;

// The order of the rows is the order on screen and the index into the form. Counting from 0,
// NickName is 0, Cash is 10 and "Pet Egg:" is 15, so a row added or removed above that one must be
// matched by a change of kPetEgg. Some labels are also looked up by DrawEditor to place extra
// blocks, and several, such as "Level:", occur more than once.
const std::vector<FormField>& Form() {
  static const std::vector<FormField> form = {
      {"👤 THÔNG TIN CƠ BẢN", "NickName:", Kind::Text, TOP_T(NickName), ""},
      {nullptr, "Level Display:", Kind::Int, TOP_I(LevelDisplay)},
      {"🎮 LEVEL DATA", "Timeline ID:", Kind::Int, SUB_I(LevelSaveData, TimeLineId)},
      {nullptr, "Timeline ID Disp:", Kind::Int, SUB_I(LevelSaveData, TimeLineIdDisplay)},
      {nullptr, "Era ID:", Kind::Int, SUB_I(LevelSaveData, EraId)},
      {nullptr, "Content ID:", Kind::Int, SUB_I(LevelSaveData, ContentId)},
      {nullptr, "Milestone:", Kind::Float, SUB_F(LevelSaveData, Milestone)},
      {nullptr, "Era Level Stage:", Kind::Int, SUB_I(LevelSaveData, EraLevelStage)},
      {nullptr, "Era Loop Amount:", Kind::Int, SUB_I(LevelSaveData, EraLoopAmount)},
      {nullptr, "Campaign Loop:", Kind::Int, SUB_I(LevelSaveData, CampaignLoopAmount)},
      {"💰 TIỀN TỆ", "Cash:", Kind::Int, SUB_I(Currency, Cash)},
      {nullptr, "Gem:", Kind::Int, SUB_I(Currency, Gem)},
      {nullptr, "Trophy:", Kind::Int, SUB_I(Currency, Trophy)},
      {nullptr, "BPKey:", Kind::Int, SUB_I(Currency, BPKey)},
      {nullptr, "ChallengeToken:", Kind::Int, SUB_I(Currency, ChallengeToken)},
      {nullptr, "Pet Egg:", Kind::Int, SUB_I(Currency, PetEgg)},  // kPetEgg
      {nullptr, "Skip Ads:", Kind::Int, SUB_I(Currency, SkipAds)},
      {"❤️ ENERGY", "Current Energy:", Kind::Int, TOP_I(CurrentEnergy)},
      {nullptr, "Max Energy:", Kind::Int, TOP_I(MaxEnergy)},
      {nullptr, "Energy Recharge:", Kind::Int, TOP_I(EnergyRecharge)},
      // (the ticket block is drawn here)
      {"", "Energy Jar Count:", Kind::Int, TOP_I(EnergyJarCount)},
      {nullptr, "Premium Energy End:", Kind::Text, PremiumEnd(), ""},
      {"🎫 BATTLE PASS", "BP Level:", Kind::Int, SUB_I(BattlePassData, Level)},
      {nullptr, "BP Exp:", Kind::Int, SUB_I(BattlePassData, Exp)},
      {nullptr, "Is Premium:", Kind::Flag, SUB_B(BattlePassData, IsPremium)},
      {nullptr, "End Event Time:", Kind::Text, SUB_T(BattlePassData, EndEventTimeString), ""},
      // (hero list, function unlocks)
      {"🎨 APPEARANCE", "Avatar ID:", Kind::Int, TOP_I(AvatarId)},
      {nullptr, "Frame ID:", Kind::Int, TOP_I(FrameId)},
      // (gun list)
      {"🎡 WHEEL DATA", "Card Count:", Kind::Int, SUB_I(WheelData, CardCount)},
      {nullptr, "Card Level:", Kind::Int, SUB_I(WheelData, CardLevel)},
      {nullptr, "Card Star:", Kind::Int, SUB_I(WheelData, CardStar)},
      {"📦 CAPACITY DATA", "Level:", Kind::Int, SUB_I(CapacityData, Level)},
      {nullptr, "Progress:", Kind::Int, SUB_I(CapacityData, Progress)},
      {nullptr, "Capacity:", Kind::Int, SUB_I(CapacityData, Capacity)},
      {"🎁 DAILY GIFT DATA", "Week ID:", Kind::Int, SUB_I(DailyGiftData, WeekId)},
      {nullptr, "Day Process:", Kind::Int, SUB_I(DailyGiftData, DayProcess)},
      {nullptr, "Day Claimed:", Kind::Int, SUB_I(DailyGiftData, DayClaimed)},
      {"🎁 SPECIAL OFFER PACK", "Claimed Index:", Kind::Int, SUB_I(SpecialOfferPackData, CurrentClaimedIndex)},
      {"🚩 FLAGS", "Is Native:", Kind::Flag, TOP_B(IsNative)},
      {nullptr, "Remove Ads:", Kind::Flag, TOP_B(RemoveImperativeAds)},
      {nullptr, "Is Lose First:", Kind::Flag, TOP_B(IsLoseFirst)},
      {nullptr, "Had Open Timeline Layer:", Kind::Flag, TOP_B(HadOpenTimelineLayer)},
      {nullptr, "Had Buy Weekend Sale:", Kind::Flag, TOP_B(HadBuyWeekendSaleThisWeek)},
      {"🔢 COUNTERS", "Rate Us Value:", Kind::Int, TOP_I(RateUsValue)},
      {nullptr, "Day Play Count:", Kind::Int, TOP_I(DayPlayCount)},
      {nullptr, "Last Login Time:", Kind::Text, TOP_T(LastLoginTimeString), ""},
      {nullptr, "Claim Win Free:", Kind::Int, TOP_I(ClaimWinFree)},
      {nullptr, "Time Play In Game:", Kind::Float, TOP_F(TimePlayInGame)},
      {nullptr, "Income Level:", Kind::Int, TOP_I(IncomeLevel)},
      {nullptr, "Gem Start Era:", Kind::Int, TOP_I(GemStartEra)},
      {nullptr, "Gem Start Level:", Kind::Int, TOP_I(GemStartLevel)},
      {nullptr, "Daily Ads X2 Card Count:", Kind::Int, TOP_I(DailyAdsX2CardCount)},
      {nullptr, "Ads Free Energy Count:", Kind::Int, TOP_I(AdsFreeEnergyCount)},
      {nullptr, "Victory Daily Ads Count:", Kind::Int, TOP_I(VictoryDailyAdsCount)},
      {nullptr, "Daily Ads Watch Hero Count:", Kind::Int, TOP_I(DailyAdsWatchHeroCount)},
      {nullptr, "Premium Offer Shown Count:", Kind::Int, TOP_I(PremiumOfferPackShownTimesCount)},
      {"🛡️ WAVE DEFENSE DATA", "Stage:", Kind::Int, SUB_I(WaveDefenseData, Stage)},
      {nullptr, "Level:", Kind::Int, SUB_I(WaveDefenseData, Level)},
      {nullptr, "X2 Card Ads Count:", Kind::Int, SUB_I(WaveDefenseData, DailyAdsWaveDefenseX2CardCount)},
      {"🐾 PET DATA", "Summon Level:", Kind::Int, SUB_I(PetData, SummonLevel)},
      {nullptr, "Summon Point:", Kind::Int, SUB_I(PetData, SummonPoint)},
      {nullptr, "Slot Extra:", Kind::Int, SUB_I(PetData, SlotExtra)},
      {nullptr, "Shop Reward Mult:", Kind::Float, SUB_F(PetData, ShopPetRewardMultiplier), "1"},
      {nullptr, "Tower Reward Mult:", Kind::Float, SUB_F(PetData, ChallengeTowerRewardMultiplier), "1"},
      {nullptr, "Offer End Time:", Kind::Text, SUB_T(PetData, OfferPetSlotEndTime), ""},
      {"🏹 TOWER ATTACK DATA", "Level Loop:", Kind::Int, SUB_I(TowerAttackData, LevelLoop)},
      {nullptr, "Level Display:", Kind::Int, SUB_I(TowerAttackData, LevelDisplay)},
      {nullptr, "Level Over:", Kind::Int, SUB_I(TowerAttackData, LevelOver)},
      {nullptr, "Daily Ads X2 Count:", Kind::Int, SUB_I(TowerAttackData, DailyAdsTowerAttackX2CardCount)},
      {nullptr, "Daily Ads Play:", Kind::Int, SUB_I(TowerAttackData, DailyAdsPlay)},
      {"🎡 TOWER ATTACK WHEEL", "Card Count:", Kind::Int, TowerWheel(&WheelData::CardCount), "1", true},
      {nullptr, "Card Level:", Kind::Int, TowerWheel(&WheelData::CardLevel), "1"},
      {nullptr, "Card Star:", Kind::Int, TowerWheel(&WheelData::CardStar)},
      {"📺 ADS WATCHED AMOUNT", "Ads Banner Count:", Kind::Int, SUB_I(AdsWatchedAmount, AdsBannerCount)},
      {nullptr, "Ads Interstitial Count:", Kind::Int, SUB_I(AdsWatchedAmount, AdsInterstitialCount)},
      {nullptr, "Ads Rewarded Count:", Kind::Int, SUB_I(AdsWatchedAmount, AdsRewardedCount)},
  };
  return form;
}

// Accepts a number only if it takes up the whole text, with a point as decimal mark in any locale:
// "12.5" passes, while "12,5" and "12.5x" fail because parsing stops early. A value too large for
// a float fails as well. On failure out keeps its old value.
bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no leading plus sign, so it is skipped by hand. A lone "+" then leaves
  // nothing to parse and fails.
  if (*first == '+') ++first;
  float v = 0.f;
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last) return false;
  out = v;
  return true;
}

// The shortest text that reads back as the same float ("12.5", "0.6").
std::string FloatText(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

void Space(float n) { ImGui::Dummy(ImVec2(0.f, n)); }

}  // namespace

// Holds what is typed until it is saved. It is defined here, out of the header, because its size
// depends on the table in this file.
struct AccountTool::EditForm {
  // Both vectors get one slot per row, whatever its kind, so the table index fits either without
  // conversion. They are sized in the constructor and not resized later.
  std::vector<std::string> texts;
  std::vector<char> flags;
  std::map<TicketType, std::string> ticketCurrent, ticketMax, ticketRecharge;
  // Inputs of the add rows below the lists. They belong to no member of the record, so loading
  // leaves them as they are.
  std::string functionName, heroId, heroLevel = "1";

  EditForm() {
    for (const FormField& f : Form()) {
      texts.emplace_back(f.initial);
      flags.push_back(0);
    }
  }
};

// Defined in this file because make_unique needs the complete EditForm, which the header only
// declares.
AccountTool::AccountTool() : editForm(std::make_unique<EditForm>()) {}

// The count drops only on a matching label, and flag rows do not match since they have no text in
// use. For "Level Display:" with nth 2, the basic section's row takes it to 1 and the tower attack
// row to 0, so the latter's text is returned. An nth of 0 or less never reaches 0 and gives null.
// The pointer goes straight into the form.
std::string* AccountTool::EditFieldText(const std::string& label, int nth) {
  const auto& fields = Form();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].kind != Kind::Flag && label == fields[i].label && --nth == 0) return &editForm->texts[i];
  return nullptr;
}
// The unique_ptr must see the complete EditForm to delete it, so the destructor cannot be
// defaulted in the header.
AccountTool::~AccountTool() = default;

// Overwrites a form value only where the record has the member. A row whose sub-record is missing
// keeps the text it had, be it the initial one or one from before.
void AccountTool::LoadEditPanelData() {
  PlayerData* p = DataManager::PlayerData.get();
  if (!p) return;
  EditForm& form = *editForm;
  const auto& fields = Form();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Member& at = fields[i].at;
    switch (fields[i].kind) {
      case Kind::Int:
        // Passing false keeps loading free of side effects: looking at a record never adds
        // sub-records to it.
        if (std::int32_t* v = at.i(*p, false)) form.texts[i] = std::to_string(*v);
        break;
      case Kind::Float:
        if (float* v = at.f(*p, false)) form.texts[i] = FloatText(*v);
        break;
      case Kind::Text:
        // A null text is shown as an empty one.
        if (NullableText* v = at.t(*p, false)) form.texts[i] = v->value_or("");
        break;
      case Kind::Flag:
        if (bool* v = at.b(*p, false)) form.flags[i] = *v;
        break;
    }
  }
  // Unlike the rows, the ticket texts are dropped first, so a kind that has left the record does
  // not keep old numbers.
  form.ticketCurrent.clear();
  form.ticketMax.clear();
  form.ticketRecharge.clear();
  if (p->TicketDataList)
    for (const auto& [kind, record] : *p->TicketDataList) {
      // The list can hold a kind with no record behind it; there is nothing to copy then.
      if (!record) continue;
      form.ticketCurrent[kind] = std::to_string(record->CurrentQuantity);
      form.ticketMax[kind] = std::to_string(record->MaxTicket);
      form.ticketRecharge[kind] = std::to_string(record->TicketRecharge);
    }
}

// Writes to the live record in table order and saves after all of it. Each row stands alone, so
// one bad text does not hold back the others.
void AccountTool::SaveEditPanelData() {
  PlayerData* p = DataManager::PlayerData.get();
  if (!p) return;
  EditForm& form = *editForm;
  const auto& fields = Form();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Member& at = fields[i].at;
    const std::string& text = form.texts[i];
    switch (fields[i].kind) {
      case Kind::Int: {
        std::int32_t v = 0;
        // The target is fetched before the text is parsed, so the sub-record is created even when
        // the text is no number; the member then has its default value.
        std::int32_t* target = at.i(*p, true);
        if (target && ParseInt(text, v)) *target = v;
        break;
      }
      case Kind::Float: {
        float v = 0.f;
        float* target = at.f(*p, true);
        if (target && ParseFloat(text, v)) *target = v;
        break;
      }
      case Kind::Text:
        // Any text is accepted, unparsed. A null that was loaded as an empty text goes back as an
        // empty text, not as null.
        if (NullableText* target = at.t(*p, true)) *target = text;
        break;
      case Kind::Flag:
        if (bool* target = at.b(*p, true)) *target = form.flags[i] != 0;
        break;
    }
  }
  // Pet feed is not on the form: the main window's pet-feed text carries it.
  std::int32_t feed = 0;
  // The currency rows in the loop above have already created this sub-record, so the order
  // matters: ahead of the loop, a record without Currency would skip the feed.
  if (p->Currency && ParseInt(petFeedText, feed)) p->Currency->PetFeed = feed;
  if (p->TicketDataList) {
    TicketSystem* tickets = TicketSystem::Existing();
    for (auto& [kind, record] : *p->TicketDataList) {
      if (!record) continue;
      // Shared by the three parses below; each assignment depends on its own parse, so a number
      // left over from the line before is not stored.
      std::int32_t v = 0;
      if (ParseInt(form.ticketCurrent[kind], v)) record->CurrentQuantity = v;
      if (ParseInt(form.ticketMax[kind], v)) record->MaxTicket = v;
      if (ParseInt(form.ticketRecharge[kind], v)) record->TicketRecharge = v;
      // Called once the three numbers are in place, so the cooldown is worked out from the new
      // ones.
      if (tickets) tickets->UpdateCoolDown(kind);
    }
  }
  // One save covers the whole form. The task is not awaited, so this method returns without
  // knowing how the save went.
  DataManager::SavePlayerData().Forget();
}

namespace {

// The id is separate from the label because labels repeat in the table and would clash as widget
// ids.
bool FormRow(const char* label, const std::string& id, std::string& text) {
  const float x = ImGui::GetCursorPosX();
  {
    devpanel::WithStyle style(devpanel::Style::Label);
    gui::Text(label);
  }
  ImGui::SameLine(x + 250.f);
  devpanel::WithStyle field(devpanel::Style::TextField);
  ImGui::SetNextItemWidth(-1.f);
  const bool edited = gui::InputText(id.c_str(), text);
  Space(10.f);
  return edited;
}

void SectionTitle(const char* title) {
  devpanel::WithStyle style(devpanel::Style::Header);
  gui::Text(title);
  Space(10.f);
}

// List rows pass labels with a ## suffix: ImGui hides that part but counts it in the id, which
// tells identical delete buttons apart.
bool ListButton(const char* label, float w, float h) {
  devpanel::WithStyle style(devpanel::Style::Button);
  return gui::Button(label, Vector2(w, h));
}

}  // namespace

// Draws the table row by row and slips the ticket blocks, time buttons and lists in after certain
// labels. The fields touch only the form, so leaving by the close button writes none of their
// changes, whereas list changes have already been made and saved.
void AccountTool::DrawEditor(float /*screenWidth*/) {
  ImGui::SetCursorPos(ImVec2(10.f, 10.f));
  if (ListButton("✖", 60.f, 60.f)) {
    CloseEditPanel();
    return;
  }
  Space(80.f);
  devpanel::WithStyle scrollbar(devpanel::Style::Scrollbar);
  ImGui::BeginChild("##editScroll", ImVec2(0.f, 0.f), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  EditForm& form = *editForm;
  PlayerData* p = DataManager::PlayerData.get();
  const auto& fields = Form();
  const char* current = nullptr;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormField& f = fields[i];
    if (f.section) {
      // No gap above the very first section, where current is still null, and 30 pixels above
      // later ones.
      if (current) Space(f.headerLine ? 0.f : 30.f);
      current = f.section;
      // An empty section title still gets the gap but no heading, which sets the jar rows apart
      // from the ticket blocks above them.
      if (*f.section) SectionTitle(f.section);
    }
    const std::string id = "##edit" + std::to_string(i);
    if (f.kind == Kind::Flag) {
      const float x = ImGui::GetCursorPosX();
      devpanel::WithStyle toggle(devpanel::Style::Toggle);
      gui::Text(f.label);
      ImGui::SameLine(x + 250.f);
      // The flags are stored as chars and the checkbox needs a real bool, hence the copy there and
      // back.
      bool on = form.flags[i] != 0;
      if (gui::Checkbox(id.c_str(), &on)) form.flags[i] = on;
      Space(10.f);
    } else {
      FormRow(f.label, id, form.texts[i]);
    }
    // Extra blocks are tied to a row by its label text. Each label tested below occurs once in the
    // table; renaming one makes its block vanish, and using it twice would draw the block twice.
    const std::string_view label = f.label;
    // The tickets follow the energy, one block per kind.
    if (label == "Energy Recharge:" && TicketSystem::Existing()) {
      for (TicketType kind : EnumValues<TicketType>()) {
        // Checked for each kind, so a record that knows only some kinds shows only those.
        if (!p || !p->TicketDataList || !p->TicketDataList->count(kind)) continue;
        const std::string name = EnumToString(kind);
        Space(30.f);
        SectionTitle(("🎫 TICKET: " + name).c_str());
        // Edits the loaded text in place, or starts from "0" if loading found none. The prefixes
        // tc, tm and tr keep the three fields of one kind apart.
        FormRow("Current Ticket:", "##tc" + name, form.ticketCurrent.try_emplace(kind, "0").first->second);
        FormRow("Max Ticket:", "##tm" + name, form.ticketMax.try_emplace(kind, "0").first->second);
        FormRow("Ticket Recharge (m):", "##tr" + name, form.ticketRecharge.try_emplace(kind, "0").first->second);
      }
    }
    // These buttons only put a UTC time into the form; the record gets it on saving. Clicked at
    // 12:00:00, the first gives 12:00:10 and the second 11:59:50.
    if (label == "Premium Energy End:") {
      if (ListButton("⏩ Kết thúc sau 10s (+10s)", 0.f, 80.f))
        form.texts[i] = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) + std::chrono::seconds(10));
      ImGui::SameLine();
      if (ListButton("⏩ Kết thúc ngay (-10s)", 0.f, 80.f))
        form.texts[i] = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) - std::chrono::seconds(10));
    }
    // The same pattern for the battle pass: ten seconds in the past, or 168 hours ahead.
    if (label == "End Event Time:") {
      if (ListButton("⏩ Kết thúc ngay (Cheat CD)", 0.f, 80.f))
        form.texts[i] = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) - std::chrono::seconds(10));
      ImGui::SameLine();
      if (ListButton("🕒 Reset (+7 ngày)", 0.f, 80.f))
        form.texts[i] = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) + std::chrono::hours(24 * 7));
      // The lists work on the live record and not on the form, so they are drawn only when there
      // is one.
      if (p) DrawEditorHeroAndFunctionLists(*p);
    }
    if (label == "Frame ID:" && p) DrawEditorGunList(*p);
    if (label == "Offer End Time:") FormRow("Pet Egg:", "##edit" + std::to_string(kPetEgg), form.texts[kPetEgg]);
  }
  Space(30.f);
  {
    devpanel::WithStyle style(devpanel::Style::Button);
    devpanel::WithTint tint(ImVec4(0.2f, 0.9f, 0.3f, 1.f));
    if (gui::Button("💾 Lưu Tất Cả Thay Đổi", Vector2(-1.f, 100.f))) {
      // Saving comes before closing, while the form still holds the typed values. There is no
      // early return after it, because EndChild must still run.
      SaveEditPanelData();
      CloseEditPanel();
    }
  }
  ImGui::EndChild();
}

// Each click changes the live record and starts its own save, so the editor's save button plays no
// part here and its close button undoes nothing.
void AccountTool::DrawEditorHeroAndFunctionLists(PlayerData& p) {
  EditForm& form = *editForm;
  Space(30.f);
  SectionTitle("🦸 HERO SYSTEM");
  if (p.OwnedHeroList) {
    int row = 0;
    for (const auto& [id, hero] : *p.OwnedHeroList) {
      ++row;
      char line[96];
      // A hero entry may have no data behind it; it is then listed with level 0 and can still be
      // deleted.
      std::snprintf(line, sizeof line, "Hero ID: %d | Level: %d", id, hero ? hero->Level : 0);
      gui::Text(line);
      ImGui::SameLine(400.f);
      // The row number makes each delete button's id unique, and the word after ## keeps it apart
      // from the function and gun lists in the same region.
      const std::string del = "🗑️##hero" + std::to_string(row);
      if (ListButton(del.c_str(), 80.f, 60.f)) {
        p.OwnedHeroList->erase(id);
        DataManager::SavePlayerData().Forget();
        break;  // the list changed under the loop: the rest is drawn next frame
      }
    }
  }
  {
    gui::Text("Hero ID:");
    ImGui::SameLine(150.f);
    ImGui::SetNextItemWidth(150.f);
    gui::InputText("##listHeroId", form.heroId);
    ImGui::SameLine();
    gui::Text("Level:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(100.f);
    gui::InputText("##listHeroLevel", form.heroLevel);
    std::int32_t id = 0, level = 0;
    // The button stands first in the condition so that it is drawn on every frame; the texts are
    // parsed only after a click. If either is no whole number, nothing changes.
    if (ListButton("➕ Add/Update Hero", 0.f, 60.f) && ParseInt(form.heroId, id) && ParseInt(form.heroLevel, level)) {
      // The list itself may be absent from the record and is created empty before the first entry
      // goes in.
      if (!p.OwnedHeroList) p.OwnedHeroList.emplace();
      auto hero = std::make_shared<HeroSaveData>();
      hero->HeroId = id;
      hero->Level = level;
      // An id already owned has its whole entry replaced, not merged: adding hero 3 at level 5
      // over hero 3 at level 2 leaves a fresh entry with level 5.
      p.OwnedHeroList->insert_or_assign(id, std::move(hero));
      DataManager::SavePlayerData().Forget();
    }
  }
  Space(30.f);
  SectionTitle("🔓 FUNCTION UNLOCKS");
  if (p.FunctionUnlockList) {
    auto& list = *p.FunctionUnlockList;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Entries may be null and then show as an empty line, which still has its delete button.
      gui::Text(list[i].value_or(""));
      ImGui::SameLine(400.f);
      const std::string del = "🗑️##fn" + std::to_string(i + 1);
      if (ListButton(del.c_str(), 80.f, 60.f)) {
        // Removes by position. The entries after it move down one index, so the loop is left at
        // once and the next frame draws the new list.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        DataManager::SavePlayerData().Forget();
        break;
      }
    }
  }
  ImGui::SetNextItemWidth(400.f);
  gui::InputText("##functionName", form.functionName);
  ImGui::SameLine();
  // An empty name is ignored, but the button comes first in the condition so that it is drawn even
  // then.
  if (ListButton("➕ Unlock Function", 0.f, 60.f) && !form.functionName.empty()) {
    if (!p.FunctionUnlockList) p.FunctionUnlockList.emplace();
    auto& list = *p.FunctionUnlockList;
    // An exact comparison, with case; null entries are skipped before they are read. This keeps a
    // name from being listed twice.
    const bool present = std::any_of(list.begin(), list.end(), [&](const NullableText& t) { return t && *t == form.functionName; });
    if (!present) {
      list.emplace_back(form.functionName);
      DataManager::SavePlayerData().Forget();
    }
    // Cleared even when the name was already listed and nothing was saved.
    form.functionName.clear();
  }
}

// Works on the live record like the hero list: each change is saved at once, outside the form.
void AccountTool::DrawEditorGunList(PlayerData& p) {
  Space(30.f);
  SectionTitle("🔫 GUN OWNER LIST");
  if (p.GunOwnerList) {
    auto& list = *p.GunOwnerList;
    for (std::size_t i = 0; i < list.size(); ++i) {
      gui::Text("Gun ID: " + std::to_string(list[i]));
      ImGui::SameLine(400.f);
      const std::string del = "🗑️##gun" + std::to_string(i + 1);
      if (ListButton(del.c_str(), 80.f, 60.f)) {
        // Deletes this one position, so if an id is listed twice, the other entry stays.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        DataManager::SavePlayerData().Forget();
        break;
      }
    }
  }
  gui::Text("Add Gun ID:");
  ImGui::SameLine(200.f);
  ImGui::SetNextItemWidth(200.f);
  gui::InputText("##addGunId", gunIdText);
  ImGui::SameLine();
  std::int32_t id = 0;
  if (ListButton("➕ Add Gun", 0.f, 60.f) && ParseInt(gunIdText, id)) {
    if (!p.GunOwnerList) p.GunOwnerList.emplace();
    auto& list = *p.GunOwnerList;
    // The owned guns are a plain vector, so duplicates are kept out by this search; adding an id
    // already owned changes nothing and starts no save.
    if (std::find(list.begin(), list.end(), id) == list.end()) {
      list.push_back(id);
      DataManager::SavePlayerData().Forget();
    }
  }
}
