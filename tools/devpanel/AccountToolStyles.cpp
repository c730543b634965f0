/*
 * Keeps one table of widget looks and applies them to ImGui for the length of a scope. StyleOf
 * fills the table on first use and returns a reference into it. The scope classes push colours and
 * variables from an entry when constructed and pop the same number when destroyed. ImGui keeps
 * these on stacks, so scopes have to close in the reverse order of opening, which plain local
 * variables do by themselves.
 */
#include "tools/devpanel/AccountToolStyles.h"

#include <array>

namespace devpanel {
namespace {

const ImVec4 kBlueText{0.3f, 0.8f, 1.f, 1.f};

// One slot for each Style enumerator, indexed by its integer value without a bounds check. A new
// enumerator needs the array size raised and a row in MakeStyles.
std::array<StyleEntry, 10>& Table() {
  static std::array<StyleEntry, 10> table;
  return table;
}
bool gMade = false;

}  // namespace

void MakeStyles() {
  if (gMade) return;
  auto& t = Table();
  // Each row follows StyleEntry's field order: font size, text, normal, hovered, pressed, padding,
  // width. An empty {} background has alpha 0, which WithStyle skips.
  t[int(Style::Window)] = {40.f, kBlueText, {0.1f, 0.1f, 0.1f, 0.95f}, {}, {}, {30.f, 30.f}, 0.f};
  t[int(Style::Label)] = {28.f, {1.f, 1.f, 1.f, 1.f}, {}, {}, {}, {-1.f, -1.f}, 0.f};
  t[int(Style::Header)] = {32.f, kBlueText, {}, {}, {}, {-1.f, -1.f}, 0.f};
  t[int(Style::Button)] = {28.f, {1.f, 1.f, 1.f, 1.f}, {0.2f, 0.5f, 0.8f, 1.f}, {0.3f, 0.6f, 0.9f, 1.f},
                           {0.1f, 0.4f, 0.7f, 1.f}, {20.f, 16.f}, 0.f};
  t[int(Style::TextField)] = {28.f, {1.f, 1.f, 1.f, 1.f}, {0.2f, 0.2f, 0.2f, 1.f}, {0.2f, 0.2f, 0.2f, 1.f},
                              {0.2f, 0.2f, 0.2f, 1.f}, {16.f, 12.f}, 0.f};
  t[int(Style::Toggle)] = {28.f, {1.f, 1.f, 1.f, 1.f}, {0.3f, 0.3f, 0.3f, 1.f}, {0.4f, 0.4f, 0.4f, 1.f},
                           {0.2f, 0.7f, 0.3f, 1.f}, {35.f, 35.f}, 0.f};
  t[int(Style::Scrollbar)] = {28.f, {1.f, 1.f, 1.f, 1.f}, {0.2f, 0.2f, 0.2f, 0.8f}, {}, {}, {-1.f, -1.f}, 40.f};
  t[int(Style::ScrollbarThumb)] = {28.f, {1.f, 1.f, 1.f, 1.f}, {0.3f, 0.6f, 0.9f, 1.f}, {0.4f, 0.7f, 1.f, 1.f},
                                   {0.2f, 0.5f, 0.8f, 1.f}, {-1.f, -1.f}, 40.f};
  t[int(Style::CopyMessage)] = {28.f, {0.2f, 0.9f, 0.3f, 1.f}, {}, {}, {}, {-1.f, -1.f}, 0.f};
  // The window's title: the window style's font and colour.
  t[int(Style::Caption)] = {40.f, kBlueText, {}, {}, {}, {-1.f, -1.f}, 0.f};
  gMade = true;
}

const StyleEntry& StyleOf(Style style) {
  MakeStyles();
  return Table()[static_cast<int>(style)];
}

WithStyle::WithStyle(Style style) {
  const StyleEntry& e = StyleOf(style);
  ImGui::PushStyleColor(ImGuiCol_Text, e.text);
  colors_ = 1;
  // Counts a colour only when it is really pushed, so the destructor pops the exact number. Button
  // ends with 4 colours (text and three backgrounds); Scrollbar ends with 5 colours and one
  // variable.
  auto push = [this](ImGuiCol col, ImVec4 c) {
    if (c.w <= 0.f) return;
    ImGui::PushStyleColor(col, c);
    ++colors_;
  };
  switch (style) {
    case Style::Window:
      push(ImGuiCol_WindowBg, e.normal);
      push(ImGuiCol_TitleBg, ImVec4(0.1f, 0.1f, 0.1f, 1.f));
      push(ImGuiCol_TitleBgActive, ImVec4(0.1f, 0.1f, 0.1f, 1.f));
      break;
    case Style::Button:
      push(ImGuiCol_Button, e.normal);
      push(ImGuiCol_ButtonHovered, e.hovered);
      push(ImGuiCol_ButtonActive, e.pressed);
      break;
    case Style::TextField:
      push(ImGuiCol_FrameBg, e.normal);
      push(ImGuiCol_FrameBgHovered, e.hovered);
      push(ImGuiCol_FrameBgActive, e.pressed);
      break;
    case Style::Toggle:
      push(ImGuiCol_FrameBg, e.normal);
      push(ImGuiCol_FrameBgHovered, e.hovered);
      // The pressed colour of a toggle paints its check mark, not the frame held under the mouse.
      push(ImGuiCol_CheckMark, e.pressed);
      break;
    case Style::Scrollbar: {
      push(ImGuiCol_ScrollbarBg, e.normal);
      // ImGui draws track and thumb as one widget, so this case takes the thumb's colours from a
      // second entry. ScrollbarThumb used alone falls to the default case and pushes just its text
      // colour.
      const StyleEntry& thumb = StyleOf(Style::ScrollbarThumb);
      push(ImGuiCol_ScrollbarGrab, thumb.normal);
      push(ImGuiCol_ScrollbarGrabHovered, thumb.hovered);
      push(ImGuiCol_ScrollbarGrabActive, thumb.pressed);
      ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, e.width);
      ++vars_;
      break;
    }
    default:
      break;
  }
  // Only x is tested, so a row must set both paddings or neither; zero counts as set. ImGui reads
  // WindowPadding in Begin, so a Window scope has to open before it.
  if (e.padding.x >= 0.f) {
    ImGui::PushStyleVar(style == Style::Window ? ImGuiStyleVar_WindowPadding : ImGuiStyleVar_FramePadding, e.padding);
    ++vars_;
  }
  // Font sizes are in the profile's pixels. The window's own style is pushed before its Begin,
  // so it sets no scale (its title keeps the overlay's size).
  if (style != Style::Window)
    if (ImFont* font = ImGui::GetFont(); font && font->FontSize > 0.f) ImGui::SetWindowFontScale(e.fontSize / font->FontSize);
}

WithStyle::~WithStyle() {
  if (vars_) ImGui::PopStyleVar(vars_);
  ImGui::PopStyleColor(colors_);
}

// A white tint changes nothing; {1, 0.5, 0.5, 1} turns the normal {0.2, 0.5, 0.8, 1} into {0.2,
// 0.25, 0.4, 1}. All three pushes are unconditional because the destructor pops a fixed 3. The
// last push wins, so open this inside a Button style scope, not around it.
WithTint::WithTint(ImVec4 tint) {
  // The button's three backgrounds multiplied by the tint, as a tinted draw of the same style.
  const StyleEntry& b = StyleOf(Style::Button);
  auto mul = [&tint](ImVec4 c) { return ImVec4(c.x * tint.x, c.y * tint.y, c.z * tint.z, c.w * tint.w); };
  ImGui::PushStyleColor(ImGuiCol_Button, mul(b.normal));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, mul(b.hovered));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, mul(b.pressed));
}

}  // namespace devpanel
