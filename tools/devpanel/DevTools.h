#pragma once
// The developer tools of a developer build. Register() (called by the executable) listens for
// the main scene: when "S_Main" loads, the object "DevTools" is made and kept for the session,
// carrying the cheat panel (AccountTool), the F1 toggle and the canvas "DevToolsCanvas" with
// its corner button "OpenPanel"; the in-run tuning strip is added to the gameplay HUD when it
// shows. Scene and template files name none of these, so a build
// without the tools loads the same files.
class AccountTool;

class DevTools {
 public:
  static void Register();
  // Makes the object now when it does not exist (what the main scene's load does); the panel.
  static AccountTool* Ensure();
  // `--dev-panel`: the panel opens once the main menu shows.
  static inline bool OpenPanelWhenMenuShows = false;
  static constexpr const char* kObjectName = "DevTools";
  static constexpr const char* kCanvasName = "DevToolsCanvas";
  static constexpr int kCanvasSortingOrder = 9998;
};
