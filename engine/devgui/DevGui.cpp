/*
 * Feeds the engine's input into a Dear ImGui context, runs the registered drawers inside an ImGui
 * frame and paints the result over the game. BeginFrame opens the frame from the input capture
 * callback; Compose runs the drawers and closes it, called by the render overlay or by the
 * end-of-frame hook, whichever comes first. frameBegun_ and composed_ carry that state between the
 * callbacks, so an opened frame is composed once. The devgui widgets append to items_ while
 * drawers run, and Compose publishes the list as lastItems_, which path lookups read.
 */
#include "engine/devgui/DevGui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

// The text ImGui shows of a label or title: everything before "##".
std::string Visible(const char* label) {
  std::string s = label ? label : "";
  // "Save##2" is cut at index 4 to "Save"; a label that starts with "##" becomes empty.
  const auto cut = s.find("##");
  if (cut != std::string::npos) s.resize(cut);
  return s;
}

// The glyphs the overlay's font carries: Latin with Vietnamese, punctuation, arrows and the
// symbol and dingbat blocks the developer windows label buttons with. ImGui here keeps 16-bit
// characters, so nothing beyond U+FFFF can be added (such characters show as '?', while the
// labels keep their exact text for paths).
const ImWchar* GlyphRanges() {
  // Static because ImGui keeps the pointer to the ranges instead of copying them, so they must
  // outlive the font atlas. Built on the first call and reused by later Worlds.
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    ImFontGlyphRangesBuilder b;
    // Needed only to reach ImGui's built-in range tables; AddRanges copies them into the builder.
    ImFontAtlas scratch;
    b.AddRanges(scratch.GetGlyphRangesDefault());
    b.AddRanges(scratch.GetGlyphRangesVietnamese());
    // Pairs of first and last character, both included, ended by a zero.
    static const ImWchar extra[] = {0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0x2300, 0x23FF,
                                    0x25A0, 0x25FF, 0x2600, 0x27BF, 0x2B00, 0x2BFF, 0};
    b.AddRanges(extra);
    b.BuildRanges(&ranges);
  }
  return ranges.Data;
}

// The regular face of the game's default font (assets/ui/fonts/Default.json).
std::string DefaultFontFile() {
  const auto path = Application::builtAssetsPath() / "ui" / "fonts" / "Default.json";
  std::ifstream in(path);
  if (in) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an object, so the
    // fallback path below is returned.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("regular") && j["regular"].is_string()) return j["regular"].get<std::string>();
  }
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

struct KeyBinding {
  ImGuiKey_ imgui;
  KeyCode key;
};
// The constructor writes these pairs into ImGui's KeyMap, which lets KeysDown be indexed by the
// engine's own key codes. A key missing here still sets its KeysDown entry but drives none of
// ImGui's editing or navigation.
constexpr KeyBinding kKeys[] = {
    {ImGuiKey_Tab, KeyCode::Tab},           {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow}, {ImGuiKey_Home, KeyCode::Home},
    {ImGuiKey_End, KeyCode::End},           {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Backspace, KeyCode::Backspace}, {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},      {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_A, KeyCode::A},               {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},               {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Z, KeyCode::Z},
};

bool Held(const InputState& s, KeyCode k) { return std::find(s.keysHeld.begin(), s.keysHeld.end(), k) != s.keysHeld.end(); }

// Makes a World's context current for the scope, and puts the previous one back.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }

 private:
  ImGuiContext* previous_;
};

}  // namespace

DevGui::DevGui(World& world) : world_(world) {
  IMGUI_CHECKVERSION();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window places are not kept between runs
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  for (const auto& k : kKeys) io.KeyMap[k.imgui] = static_cast<int>(k.key);
  BuildFonts();
  ImGui::SetCurrentContext(previous);

  // Service makes the input service if there is none. As this runs inside the constructor, the
  // input service is registered with the World before this one.
  world_.Service<InputState>().SetCapture([this](InputState& s) { BeginFrame(s); });
  endHook_ = world_.AddFrameHook(FramePhase::EndOfFrame, [this] { FinishFrame(); });
  // Does nothing while there is no render system; BeginFrame tries again each frame.
  EnsureOverlay();
}

DevGui::~DevGui() {
  // The callbacks hold this pointer, so they are removed before anything they use is torn down.
  // FindService is used for the others so that teardown makes no new service.
  world_.RemoveFrameHook(endHook_);
  if (auto* input = world_.FindService<InputState>()) input->SetCapture(nullptr);
  if (overlayAdded_)
    if (auto* rs = world_.FindService<RenderSystem>()) rs->RemoveOverlay(overlay_);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (frameBegun_) ImGui::EndFrame();
  if (glReady_) {
    // The renderer's objects can only be freed with their GL context current; when the
    // window went first they went with it.
    if (SDL_GL_GetCurrentContext() == glContext_) {
      ImGui_ImplOpenGL3_Shutdown();
    } else {
      ImGui::GetIO().BackendRendererUserData = nullptr;
      ImGui::GetIO().BackendRendererName = nullptr;
    }
  }
  ImGui::DestroyContext(context_);
  // If this context was the current one, putting it back would leave ImGui pointing at freed
  // memory, so null is set instead.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

DevGui* DevGui::Current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<DevGui>() : nullptr;
}

DevGui* DevGui::Existing() {
  World* w = World::CurrentOrNull();
  return w ? w->FindService<DevGui>() : nullptr;
}

void DevGui::BuildFonts() {
  ImGuiIO& io = ImGui::GetIO();
  // Sized for the device profile's pixels: a phone profile of 1080 wide reads like a desktop
  // window at 540.
  const float scale = std::max(1.f, std::min(Screen::width(), Screen::height()) / 540.f);
  // Multiplies the style's present sizes, so a second call on the same context would scale them
  // twice.
  ImGui::GetStyle().ScaleAllSizes(scale);
  const std::string file = DefaultFontFile();
  ImFontConfig config;
  config.OversampleH = 1;  // the atlas stays small at phone sizes
  ImFont* font = nullptr;
  std::error_code ec;
  // Checked first because ImGui asserts on a file it cannot open. The error_code overload keeps a
  // failed check from throwing.
  if (std::filesystem::exists(file, ec))
    font = io.Fonts->AddFontFromFileTTF(file.c_str(), 16.f * scale, &config, GlyphRanges());
  if (!font) {
    Log::Warning("developer overlay: font {} not readable, using ImGui's own", file);
    ImFontConfig fallback;
    fallback.SizePixels = 13.f * scale;
    io.Fonts->AddFontDefault(&fallback);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas (frames need it, drawn or not)
}

void DevGui::EnsureOverlay() {
  // Keeps repeated calls from adding a second overlay, which would call Draw twice a frame.
  if (overlayAdded_) return;
  auto* rs = world_.FindService<RenderSystem>();
  if (!rs) return;
  overlay_ = rs->AddOverlay([this](RenderBackend& b, int w, int h) { Draw(b, w, h); });
  overlayAdded_ = true;
}

std::uint64_t DevGui::AddDrawer(Drawer drawer) {
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer drawer.
  drawers_.push_back({++nextDrawer_, std::move(drawer)});
  return nextDrawer_;
}

void DevGui::RemoveDrawer(std::uint64_t id) {
  std::erase_if(drawers_, [id](const DrawerEntry& d) { return d.id == id; });
}

void DevGui::BeginFrame(InputState& s) {
  EnsureOverlay();
  ContextScope scope(context_);
  // ImGui needs the open frame ended before NewFrame; what it held is dropped.
  if (frameBegun_) ImGui::EndFrame();  // a frame that was never composed
  ImGuiIO& io = ImGui::GetIO();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  io.DisplaySize = ImVec2(w, h);
  displayHeight_ = h;
  const float dt = Time::unscaledDeltaTime();
  // ImGui asserts on a zero step after its first frame, so a frame without elapsed time counts as
  // a sixtieth of a second.
  io.DeltaTime = dt > 0.f ? dt : 1.f / 60.f;
  // Our screen points start at the bottom-left; ImGui's at the top-left.
  io.MousePos = ImVec2(s.mouse.x, h - s.mouse.y);
  // Including down lets a press count for this frame even when held is already false again.
  for (std::size_t i = 0; i < 3; ++i) io.MouseDown[i] = s.buttons[i].held || s.buttons[i].down;
  // The first touch replaces the mouse position; further fingers are ignored.
  if (!s.touches.empty()) {
    const Touch& t = s.touches.front();
    io.MousePos = ImVec2(t.position.x, h - t.position.y);
  }
  io.MouseWheel = s.scroll.y;
  io.MouseWheelH = s.scroll.x;
  // The key state is rebuilt from nothing each frame, so a key that leaves the lists is released.
  // keysDown is added for the same reason as the buttons' down.
  std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
  for (KeyCode k : s.keysHeld) io.KeysDown[static_cast<int>(k)] = true;
  for (KeyCode k : s.keysDown) io.KeysDown[static_cast<int>(k)] = true;
  io.KeyCtrl = Held(s, KeyCode::LeftControl) || Held(s, KeyCode::RightControl);
  io.KeyShift = Held(s, KeyCode::LeftShift) || Held(s, KeyCode::RightShift);
  io.KeyAlt = io.KeySuper = false;
  if (!s.text.empty()) io.AddInputCharactersUTF8(s.text.c_str());
  ImGui::NewFrame();
  frameBegun_ = true;
  composed_ = false;
  items_.clear();
  // NewFrame works these out from the input set above and the windows of earlier frames, so they
  // are read only after it. Taking the input here hides it from code that reads the state later in
  // the frame.
  wantsPointer_ = io.WantCaptureMouse;
  wantsKeys_ = io.WantCaptureKeyboard;
  wantsText_ = io.WantTextInput;
  if (wantsPointer_) s.TakePointer();
  if (wantsKeys_) s.TakeKeys(KeyCode::F1);
  if (wantsText_) s.TakeText();
}

void DevGui::Compose() {
  // When Draw has composed the frame, the end-of-frame call returns here.
  if (!frameBegun_ || composed_) return;
  ContextScope scope(context_);
  // Drawers may add or remove drawers while they run, which would invalidate an iterator over
  // drawers_. With 1, 2 and 3 registered, if 1 removes 2, the lookup skips 2 and 3 still runs; one
  // added meanwhile first runs next frame.
  std::vector<std::uint64_t> ids;
  ids.reserve(drawers_.size());
  for (const auto& d : drawers_) ids.push_back(d.id);
  for (std::uint64_t id : ids) {
    auto it = std::find_if(drawers_.begin(), drawers_.end(), [id](const DrawerEntry& d) { return d.id == id; });
    if (it == drawers_.end()) continue;  // removed by an earlier drawer
    auto fn = it->fn;                     // a drawer may remove itself
    fn();
  }
  // Also ends the ImGui frame. The draw data it makes stays valid until the next NewFrame, so Draw
  // can read it afterwards.
  ImGui::Render();
  frameBegun_ = false;
  composed_ = true;
  // Swapped in only when the frame is complete, so lookups made while drawers run still see the
  // previous frame.
  lastItems_ = std::move(items_);
  items_.clear();
}

void DevGui::FinishFrame() { Compose(); }

void DevGui::Draw(RenderBackend& backend, int, int) {
  // Comes before the backend check so that drawers run and items are recorded whatever the
  // backend.
  Compose();
  auto* gl = dynamic_cast<GlRenderBackend*>(&backend);
  if (!gl || !composed_) return;
  ContextScope scope(context_);
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;
  gl->BindTarget();
  if (glReady_ && glContext_ != gl->glContext()) {
    ImGui::GetIO().BackendRendererUserData = nullptr;  // the old context took its objects with it
    ImGui::GetIO().BackendRendererName = nullptr;
    glReady_ = false;
  }
  if (!glReady_) {
    // On failure glReady_ stays false, so the next drawn frame tries again.
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
      Log::Error("developer overlay: the GL renderer did not start");
      return;
    }
    glReady_ = true;
    glContext_ = gl->glContext();
  }
  // TexID is read only after this call, since before its first run there is no texture to name.
  ImGui_ImplOpenGL3_NewFrame();  // makes the font texture on the first frame
  // Items composed before the font texture existed name no texture: give them the font's.
  const ImTextureID font = ImGui::GetIO().Fonts->TexID;
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
      if (!cmd.TextureId) cmd.TextureId = font;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

// Must be called straight after the widget, between Begin and End: the rectangle read is that of
// the last item ImGui laid out.
void DevGui::RecordLastItem(const char* label) {
  const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
  if (!window) return;
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  Item item;
  item.window = Visible(window->Name);
  item.label = Visible(label);
  // Flips to a bottom-left origin: with a display height of 1000, an item from y 100 to 140 gets y
  // 860 and height 40.
  item.rect = Rect(min.x, displayHeight_ - max.y, max.x - min.x, max.y - min.y);
  // Visible means a press at its centre reaches it: inside the window's clip rectangle.
  const ImRect clip = window->ClipRect;
  const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  // IsItemVisible accepts any overlap with the clip rectangle, so the centre is tested too: a
  // button with only its top edge showing is recorded as not visible.
  item.visible = ImGui::IsItemVisible() && clip.Contains(c);
  items_.push_back(std::move(item));
}

std::vector<std::string> DevGui::windows() const {
  std::vector<std::string> out;
  // Titles come in order of first appearance; a window with no recorded item is not listed.
  for (const Item& i : lastItems_)
    if (std::find(out.begin(), out.end(), i.window) == out.end()) out.push_back(i.window);
  return out;
}

const DevGui::Item* DevGui::Find(const std::string& path, std::string* error) const {
  // "<window>/<label>#n": the n-th item of that label; without "#n" (or when the label itself
  // ends so), the first.
  const auto nth = [this](const std::string& key, int n) -> const Item* {
    int seen = 0;
    for (const Item& i : lastItems_) {
      // Equal length is checked first, which keeps the index of the slash below in range:
      // "Shop/Buy" is 4 + 1 + 3 = 8. Matching against the known title, not splitting at a slash,
      // lets titles and labels contain slashes themselves.
      if (key.size() != i.window.size() + 1 + i.label.size()) continue;
      if (key.compare(0, i.window.size(), i.window) != 0 || key[i.window.size()] != '/') continue;
      if (key.compare(i.window.size() + 1, std::string::npos, i.label) != 0) continue;
      if (++seen == n) return &i;
    }
    return nullptr;
  };
  const Item* found = nullptr;
  const auto hash = path.rfind('#');
  if (hash != std::string::npos && hash + 1 < path.size()) {
    int n = 0;
    const char* first = path.data() + hash + 1;
    const char* last = path.data() + path.size();
    const auto r = std::from_chars(first, last, n);
    // The whole rest must be a number of at least 1: "Shop/Buy#2" looks for the second "Shop/Buy",
    // while "#0" and "#2a" are left to the literal search.
    if (r.ec == std::errc() && r.ptr == last && n >= 1) found = nth(path.substr(0, hash), n);
  }
  // For a label that is itself "Item #3", the search above looks for a third "Item " first; when
  // there is none, the full text is matched here.
  if (!found) found = nth(path, 1);
  if (!found && error) {
    std::string list;
    for (const auto& w : windows()) list += (list.empty() ? "" : ", ") + ("'" + w + "'");
    *error = "no overlay item '" + std::string(kPathPrefix) + path + "' in the last frame (windows: " +
             (list.empty() ? "none" : list) + ")";
  }
  // Points into lastItems_, so it holds only until the next frame is composed.
  return found;
}

bool DevGui::ScreenPointOf(const std::string& path, Vector2& out, std::string& error) const {
  const Item* item = Find(path, &error);
  if (!item) return false;
  if (!item->visible) {
    error = "overlay item '" + std::string(kPathPrefix) + path + "' is scrolled or clipped out of view";
    return false;
  }
  // The centre is the very point RecordLastItem tested for visibility. On failure out is left
  // untouched.
  out = item->rect.center();
  return true;
}

// ---------------------------------------------------------------- recorded widgets

namespace devgui {

namespace {
void Note(const char* label) {
  // Existing, not Current, so that drawing a widget never makes an overlay.
  if (DevGui* g = DevGui::Existing()) g->RecordLastItem(label);
}
}  // namespace

bool Begin(const char* title, bool* open, int flags) { return ImGui::Begin(title, open, flags); }

// ImGui wants this call for each Begin, even one that returned false.
void End() { ImGui::End(); }

bool Button(const char* label, const Vector2& size) {
  // The result is held back so that Note runs while this button is still ImGui's last item; the
  // widgets below do the same.
  const bool pressed = ImGui::Button(label, ImVec2(size.x, size.y));
  Note(label);
  return pressed;
}

bool SmallButton(const char* label) {
  const bool pressed = ImGui::SmallButton(label);
  Note(label);
  return pressed;
}

bool Checkbox(const char* label, bool* value) {
  const bool changed = ImGui::Checkbox(label, value);
  Note(label);
  return changed;
}

bool InputText(const char* label, std::string& text, int flags) {
  // The string overload resizes the text through a callback as the user types, so no fixed buffer
  // limits it.
  const bool changed = ImGui::InputText(label, &text, flags);
  Note(label);
  return changed;
}

bool Selectable(const char* label, bool selected) {
  const bool pressed = ImGui::Selectable(label, selected);
  Note(label);
  return pressed;
}

void Text(const std::string& text) {
  // Draws the text as it is, with no formatting, so a percent sign is plain text. "##" is drawn
  // too, but the recorded label stops before it.
  ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  Note(text.c_str());
}

}  // namespace devgui

}  // namespace eng
