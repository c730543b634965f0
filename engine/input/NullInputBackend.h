#pragma once
// Input without a device: a script player. Events come from a JSON file ("--input FILE")
// or from tests, and fire at a frame or a time. A tap or a drag may name a node by path;
// its position is the centre of that node's rectangle on screen, taken when it fires, so
// the press goes through the real raycaster. The clipboard and opened links are recorded.
//
// Script file: {"events": [ ... ]} or a bare list. Each event is one of
//   {"tap": "Canvas/Panel/Button"}  or  {"tap": [x, y]}     press, release next frame
//   {"down": [x, y]}  {"move": [x, y]}  {"up": [x, y]}       primary pointer
//   {"drag": "path" or [x, y], "delta": [dx, dy], "frames": 10}
//   {"key": "Space"}  (press, release next frame)   {"text": "typed text"}
//   {"scroll": [dx, dy]}
// with "frame": N (the frame count it fires at), "time": seconds (unscaled, since start) or
// "after": frames after the previous event finished (default 1).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"

namespace eng {

struct ScriptedInput {
  enum class Kind { Tap, Down, Move, Up, Drag, Key, Text, Scroll };
  Kind kind = Kind::Tap;
  int frame = -1;       // absolute frame, or
  double time = -1.0;   // absolute unscaled seconds, or
  int after = 1;        // frames after the previous event finished
  std::string path;     // a node instead of `point`
  Vector2 point{0.f};
  Vector2 delta{0.f};
  int frames = 10;
  // With a node path: once due, up to this many frames more for the node to take the pointer
  // (active and on top at its centre), so a script does not depend on how fast a screen opens.
  int wait = 0;
  KeyCode key = KeyCode::None;
  std::string text;
};

class NullInputBackend : public InputBackend {
 public:
  // The largest "frame" or "after" a script may give (the longest run the game steps).
  static constexpr int kMaxScriptFrame = 1 << 30;

  void Poll(InputState& state) override;
  std::string GetClipboard() override { return clipboard_; }
  void SetClipboard(const std::string& text) override;
  // Records the link (also as a line of the profile's sdk/urls.log) and answers true unless
  // it starts with one of the failing prefixes: those of sdk/urls.json
  // ({"fail": ["market://", "https://store.example.invalid/"]}, read at each call) and
  // those a test sets.
  bool OpenURL(const std::string& url) override;
  void SetFailingUrlPrefixes(std::vector<std::string> prefixes) { failingPrefixes_ = std::move(prefixes); }

  void Enqueue(ScriptedInput e) { script_.push_back(std::move(e)); }
  // Reads a script file's events (appended). False with the error; nothing is queued then.
  bool LoadScript(const std::string& path, std::string& error);
  bool LoadScriptText(const std::string& text, const std::string& source, std::string& error);
  bool idle() const { return script_.empty() && scheduled_.empty(); }

  const std::vector<std::string>& clipboardWrites() const { return clipboardWrites_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // What the player did, one line each ("frame 12: tap Canvas/Button at (540, 960)").
  const std::vector<std::string>& log() const { return log_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Expand(const ScriptedInput& e, int frame);
  bool Due(const ScriptedInput& e, int frame, double time) const;
  bool Locate(const ScriptedInput& e, Vector2& out, int frame);
  void At(int frame, std::function<void(InputState&)> fn) { scheduled_.push_back({frame, std::move(fn)}); }

  struct Scheduled {
    int frame;
    std::function<void(InputState&)> fn;
  };
  std::deque<ScriptedInput> script_;
  std::vector<Scheduled> scheduled_;
  int lastFinished_ = -1;  // frame the previous event's last step ran at
  int waitingSince_ = -1;  // frame the first event began waiting for its node
  std::string clipboard_;
  std::vector<std::string> clipboardWrites_, openedUrls_, log_, errors_;
  std::vector<std::string> failingPrefixes_;
};

}  // namespace eng
