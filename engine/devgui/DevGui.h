#pragma once
// The immediate-mode overlay (Dear ImGui): developer windows and the store's payment sheet
// drawn over the game. One ImGui context per World (a WorldService, made on first use).
//
// Each frame: right after the input backend the overlay reads the frame's input (profile
// pixels, converted to ImGui's top-left origin) and starts an ImGui frame; while ImGui wants
// the pointer, the keys or text, the game and the UI event system see none of them that frame
// (F1 excepted, the developer panel's toggle). The windows are composed by the registered
// drawers in the render step, after the UI, and drawn by the GL renderer when there is one
// (window and offscreen screenshots); headless, the frames run the same without drawing
// (the font atlas is built, the display is the device profile).
//
// Every item drawn through the helpers below (devgui::Button, Checkbox, InputText, ...) is
// recorded with its window title, visible label and rectangle, per frame, so tests and input
// scripts reach it by "DevGui/<window title>/<label>" like a UI node by path; "<label>#n"
// names the n-th item with that label in the window (1-based, "#1" is the first).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

struct ImGuiContext;
struct ImFont;

namespace eng {

class InputState;
class RenderBackend;

class DevGui : public WorldService {
 public:
  explicit DevGui(World& world);
  ~DevGui() override;
  DevGui(const DevGui&) = delete;
  DevGui& operator=(const DevGui&) = delete;

  // The current World's overlay (made on first use); null without a World.
  static DevGui* Current();
  // The current World's overlay when one was made, else null (never makes one).
  static DevGui* Existing();

  // Composes windows every frame, in the order added, with this World's context current.
  using Drawer = std::function<void()>;
  std::uint64_t AddDrawer(Drawer drawer);
  void RemoveDrawer(std::uint64_t id);

  ImGuiContext* context() const { return context_; }
  // What ImGui took this frame (the game saw none of it).
  bool wantsPointer() const { return wantsPointer_; }
  bool wantsKeys() const { return wantsKeys_; }
  bool wantsText() const { return wantsText_; }

  // ---- items of the last composed frame
  struct Item {
    std::string window;  // the window's title (its text before "##")
    std::string label;   // the item's visible label (its text before "##")
    Rect rect;           // screen points: origin bottom-left, y up
    bool visible = true; // inside the window's visible area (not scrolled away, not clipped)
  };
  const std::vector<Item>& items() const { return lastItems_; }
  // The windows composed in the last frame, by title.
  std::vector<std::string> windows() const;
  // Resolves "<window title>/<label>" (the part after "DevGui/") to the item's centre.
  bool ScreenPointOf(const std::string& windowAndLabel, Vector2& out, std::string& error) const;
  // The item, or null.
  const Item* Find(const std::string& windowAndLabel, std::string* error = nullptr) const;
  // Called by the helpers after each item (records the last item ImGui drew).
  void RecordLastItem(const char* label);

  // The prefix of overlay paths in scripts and InputSimulator.
  static constexpr const char* kPathPrefix = "DevGui/";

  // Composes the frame now if the render step has not (no renderer, or a frame that draws
  // nothing); the World's end of frame calls it.
  void FinishFrame();

 private:
  void BeginFrame(InputState& state);
  void Compose();
  void Draw(RenderBackend& backend, int width, int height);
  void EnsureOverlay();
  void BuildFonts();

  World& world_;
  ImGuiContext* context_ = nullptr;
  World::HookId endHook_ = 0;
  std::uint64_t overlay_ = 0;
  bool overlayAdded_ = false;
  bool frameBegun_ = false;
  bool composed_ = false;
  bool glReady_ = false;
  void* glContext_ = nullptr;  // the GL context the renderer objects were made for
  bool wantsPointer_ = false, wantsKeys_ = false, wantsText_ = false;
  struct DrawerEntry {
    std::uint64_t id;
    Drawer fn;
  };
  std::vector<DrawerEntry> drawers_;
  std::uint64_t nextDrawer_ = 0;
  std::vector<Item> items_, lastItems_;
  float displayHeight_ = 0.f;
};

// Widgets that record themselves for DevGui paths. Same arguments and results as ImGui's.
namespace devgui {
bool Begin(const char* title, bool* open = nullptr, int flags = 0);
void End();
bool Button(const char* label, const Vector2& size = Vector2(0.f));
bool SmallButton(const char* label);
bool Checkbox(const char* label, bool* value);
// A text field over a std::string (grows as typed).
bool InputText(const char* label, std::string& text, int flags = 0);
bool Selectable(const char* label, bool selected = false);
void Text(const std::string& text);
}  // namespace devgui

}  // namespace eng
