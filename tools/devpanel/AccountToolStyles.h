#pragma once
// The cheat panel's drawing styles: one table, made on the panel's first frame, applied to the
// overlay's widgets for the extent of a scope.
#include <imgui.h>

namespace devpanel {

enum class Style { Window, Label, Header, Button, TextField, Toggle, Scrollbar, ScrollbarThumb, CopyMessage, Caption };

struct StyleEntry {
  float fontSize = 28.f;  // pixels
  ImVec4 text{1.f, 1.f, 1.f, 1.f};
  // Backgrounds: normal, hovered, pressed (0 alpha: the overlay's own).
  ImVec4 normal{}, hovered{}, pressed{};
  ImVec2 padding{-1.f, -1.f};  // horizontal, vertical; negative: the overlay's own
  float width = 0.f;           // scrollbars
};

// Builds the table (idempotent).
void MakeStyles();
const StyleEntry& StyleOf(Style style);

class WithStyle {
 public:
  explicit WithStyle(Style style);
  ~WithStyle();
  WithStyle(const WithStyle&) = delete;
  WithStyle& operator=(const WithStyle&) = delete;

 private:
  int colors_ = 0, vars_ = 0;
};

// A background tint over the buttons drawn in the scope.
class WithTint {
 public:
  explicit WithTint(ImVec4 tint);
  ~WithTint() { ImGui::PopStyleColor(3); }
  WithTint(const WithTint&) = delete;
  WithTint& operator=(const WithTint&) = delete;
};

}  // namespace devpanel
