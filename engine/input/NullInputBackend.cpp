/*
 * Plays a queue of scripted events into InputState, and records clipboard writes and opened links.
 * LoadScriptText turns JSON into entries of script_; Poll takes due entries from the front, Expand
 * splits each into steps dated by frame, and the steps now due call the state's methods. Events
 * leave the queue in order: one that is not yet due, or waits for its node, holds back those
 * behind it. lastFinished_ carries the end of the latest gesture from Expand to Due, which counts
 * `after` from it.
 */
#include "engine/input/NullInputBackend.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSimulator.h"
#include "engine/reflect/JsonLimits.h"

namespace eng {

namespace {

// Accepts exactly [x, y] with two numbers; otherwise `out` is left as it was.
bool ReadPoint(const nlohmann::json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = Vector2(j[0].get<float>(), j[1].get<float>());
  return true;
}

// A whole number of frames from 0 to kMaxScriptFrame; anything else is refused with the member
// named (a larger value would not fit the frame counter, or overflow added to it).
bool FrameCount(const nlohmann::json& j, const std::string& where, const char* what, int& out, std::string& error) {
  // A float is refused even when it is whole: 3 passes, 3.0 does not.
  if (!j.is_number_integer() && !j.is_number_unsigned()) {
    error = fmt::format("{}: expected {}", where, what);
    return false;
  }
  std::int64_t n = 0;
  if (!JsonWholeNumberIn(j, 0, NullInputBackend::kMaxScriptFrame, n)) {
    error = fmt::format("{}: {} is out of range (0 to {})", where, j.dump(), NullInputBackend::kMaxScriptFrame);
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

}  // namespace

bool NullInputBackend::LoadScript(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadScriptText(ss.str(), path, error);
}

// All or nothing: events gather in `read` and join script_ only when each has passed, behind those
// already queued. `source` serves only to name the origin in errors.
bool NullInputBackend::LoadScriptText(const std::string& text, const std::string& source, std::string& error) {
  std::string why;
  nlohmann::json j = ParseJsonBounded(text, why);
  if (j.is_discarded()) {
    error = source + ": " + why;
    return false;
  }
  // The assignment takes its argument by value, so the inner list is copied before the object that
  // holds it is replaced.
  if (j.is_object() && j.contains("events")) j = j["events"];
  if (!j.is_array()) {
    error = source + ": expected a list of events or {\"events\": [...]}";
    return false;
  }
  std::vector<ScriptedInput> read;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    const std::string where = fmt::format("{}: events[{}]", source, i);
    if (!e.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    // Timing members that are absent keep the struct's defaults; Due takes a negative frame or
    // time as not set.
    ScriptedInput s;
    if (auto it = e.find("frame"); it != e.end()) {
      if (!FrameCount(*it, where + ".frame", "a frame number", s.frame, error)) return false;
    }
    if (auto it = e.find("time"); it != e.end()) {
      if (!it->is_number() || it->get<double>() < 0) {
        error = where + ".time: expected seconds";
        return false;
      }
      s.time = it->get<double>();
    }
    if (auto it = e.find("after"); it != e.end()) {
      if (!FrameCount(*it, where + ".after", "a number of frames", s.after, error)) return false;
    }
    if (auto it = e.find("wait"); it != e.end()) {
      if (!FrameCount(*it, where + ".wait", "a number of frames", s.wait, error)) return false;
    }
    // A string is a node path, looked up only when the event fires; anything else must be a point.
    // An empty path is refused because Locate takes it to mean that the point applies.
    auto target = [&](const char* key) {
      const auto& v = e[key];
      if (v.is_string()) {
        s.path = v.get<std::string>();
        return !s.path.empty();
      }
      return ReadPoint(v, s.point);
    };
    bool ok = true;
    // The first member found in this order decides the kind: an event with both "tap" and "key" is
    // a tap, and its key is ignored.
    if (e.contains("tap")) {
      s.kind = ScriptedInput::Kind::Tap;
      ok = target("tap");
    } else if (e.contains("down")) {
      s.kind = ScriptedInput::Kind::Down;
      ok = target("down");
    } else if (e.contains("move")) {
      s.kind = ScriptedInput::Kind::Move;
      ok = target("move");
    } else if (e.contains("up")) {
      s.kind = ScriptedInput::Kind::Up;
      ok = target("up");
    } else if (e.contains("drag")) {
      s.kind = ScriptedInput::Kind::Drag;
      // `e` is const, and operator[] on a const object requires the key to exist, so contains is
      // asked first.
      ok = target("drag") && e.contains("delta") && ReadPoint(e["delta"], s.delta);
      if (auto it = e.find("frames"); ok && it != e.end()) {
        // Expand schedules one step for each frame of a drag, so the count is bounded: 1 and
        // 100000 pass, 0 and 100001 do not.
        ok = it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 100000;
        if (ok) s.frames = it->get<int>();
      }
    } else if (e.contains("key")) {
      s.kind = ScriptedInput::Kind::Key;
      ok = e["key"].is_string();
      if (ok) {
        auto k = EnumTableOf<KeyCode>().Parse(e["key"].get<std::string>());
        ok = k.has_value();
        if (ok) s.key = *k;
      }
    } else if (e.contains("text")) {
      s.kind = ScriptedInput::Kind::Text;
      ok = e["text"].is_string();
      if (ok) s.text = e["text"].get<std::string>();
    } else if (e.contains("scroll")) {
      s.kind = ScriptedInput::Kind::Scroll;
      ok = ReadPoint(e["scroll"], s.delta);
    } else {
      error = where + ": expected one of tap, down, move, up, drag, key, text, scroll";
      return false;
    }
    if (!ok) {
      error = where + ": bad value (a node path or [x, y]; drags need \"delta\": [dx, dy]; keys a key name)";
      return false;
    }
    read.push_back(std::move(s));
  }
  for (auto& s : read) script_.push_back(std::move(s));
  return true;
}

// A frame takes precedence over a time, and a time over `after`. With lastFinished_ at 11 and
// `after` at 5, the event is due from frame 16. That sum is made in long long because two large
// values could exceed an int.
bool NullInputBackend::Due(const ScriptedInput& e, int frame, double time) const {
  if (e.frame >= 0) return frame >= e.frame;
  if (e.time >= 0.0) return time >= e.time;
  return static_cast<long long>(frame) >= static_cast<long long>(lastFinished_) + e.after;
}

// Resolved when the event fires, so a node may appear after the script was loaded. A failure is
// kept in errors_ and logged, and the gesture is not played.
bool NullInputBackend::Locate(const ScriptedInput& e, Vector2& out, int frame) {
  if (e.path.empty()) {
    out = e.point;
    return true;
  }
  std::string error;
  if (InputSimulator::ScreenPointOf(e.path, out, error)) return true;
  errors_.push_back(fmt::format("frame {}: {}", frame, error));
  Log::Error("input script: {}", error);
  return false;
}

// Gestures that span frames set lastFinished_ themselves and return. Those that end in this frame
// break to the assignment at the bottom, as do those whose target was not found, so that events
// timed by `after` still go on.
void NullInputBackend::Expand(const ScriptedInput& e, int frame) {
  using K = ScriptedInput::Kind;
  Vector2 p;
  const std::string what = e.path.empty() ? "" : " " + e.path;
  switch (e.kind) {
    case K::Tap:
      if (!Locate(e, p, frame)) break;
      log_.push_back(fmt::format("frame {}: tap{} at ({}, {})", frame, what, p.x, p.y));
      // Steps copy the values they need because they run after this call has returned.
      At(frame, [p](InputState& s) { s.PointerDown(0, p); });
      // The release comes a frame later so that readers see the button held in between. A tap at
      // frame 20 ends at 21, and a following event with `after` 0 is due from 21.
      At(frame + 1, [p](InputState& s) { s.PointerUp(0, p); });
      lastFinished_ = frame + 1;
      return;
    case K::Down:
    case K::Move:
    case K::Up:
      if (!Locate(e, p, frame)) break;
      log_.push_back(fmt::format("frame {}: {}{} at ({}, {})", frame,
                                 e.kind == K::Down ? "down" : (e.kind == K::Up ? "up" : "move"), what, p.x, p.y));
      At(frame, [p, k = e.kind](InputState& s) {
        if (k == K::Down)
          s.PointerDown(0, p);
        else if (k == K::Up)
          s.PointerUp(0, p);
        else
          s.PointerMove(p);
      });
      break;
    case K::Drag: {
      if (!Locate(e, p, frame)) break;
      log_.push_back(fmt::format("frame {}: drag{} from ({}, {}) by ({}, {}) over {} frames", frame, what, p.x, p.y,
                                 e.delta.x, e.delta.y, e.frames));
      At(frame, [p](InputState& s) { s.PointerDown(0, p); });
      for (int i = 1; i <= e.frames; ++i) {
        // Each point is worked out from the start, so rounding does not build up over the steps.
        // From x 100 by 40 over 4 frames, the moves go to 110, 120, 130 and 140 in the four frames
        // after the press, and the release follows in the fifth.
        const Vector2 q = p + e.delta * (static_cast<float>(i) / static_cast<float>(e.frames));
        At(frame + i, [q](InputState& s) { s.PointerMove(q); });
      }
      const Vector2 end = p + e.delta;
      At(frame + e.frames + 1, [end](InputState& s) { s.PointerUp(0, end); });
      lastFinished_ = frame + e.frames + 1;
      return;
    }
    case K::Key:
      log_.push_back(fmt::format("frame {}: key {}", frame, EnumTableOf<KeyCode>().Name(e.key)));
      At(frame, [k = e.key](InputState& s) { s.KeyDown(k); });
      At(frame + 1, [k = e.key](InputState& s) { s.KeyUp(k); });
      lastFinished_ = frame + 1;
      return;
    case K::Text:
      log_.push_back(fmt::format("frame {}: text \"{}\"", frame, e.text));
      At(frame, [t = e.text](InputState& s) { s.Text(t); });
      break;
    case K::Scroll:
      log_.push_back(fmt::format("frame {}: scroll ({}, {})", frame, e.delta.x, e.delta.y));
      At(frame, [d = e.delta](InputState& s) { s.Scroll(d); });
      break;
  }
  lastFinished_ = frame;
}

void NullInputBackend::Poll(InputState& state) {
  World& world = World::Current();
  const int frame = world.time().frameCount;
  const double time = world.time().unscaledTime;
  while (!script_.empty() && Due(script_.front(), frame, time)) {
    const ScriptedInput& next = script_.front();
    // A wait applies only to events with a path, and counts from the first poll that finds the
    // event due and its node not ready. With a wait of 30 begun at frame 100, frames 100 to 129
    // hold it back; at 130 it fires whether or not the node takes the pointer.
    if (next.wait > 0 && !next.path.empty() && !InputSimulator::TakesPointer(next.path)) {
      if (waitingSince_ < 0) waitingSince_ = frame;
      if (frame - waitingSince_ < next.wait) break;  // later events wait behind it
    }
    // Cleared so that the next event counts its own wait from the start.
    waitingSince_ = -1;
    // Moved out first, because pop_front destroys the element that `next` refers to.
    ScriptedInput e = std::move(script_.front());
    script_.pop_front();
    Expand(e, frame);
  }
  // Steps due now, in the order they were scheduled.
  std::vector<Scheduled> later;
  std::vector<Scheduled> now;
  // The test is <=, so a step dated to a frame that was passed over still runs. Both lists keep
  // their order, so a press stays ahead of its release when both fall due in one poll. Steps that
  // Expand has just dated to this frame are included.
  for (auto& s : scheduled_) (s.frame <= frame ? now : later).push_back(std::move(s));
  scheduled_ = std::move(later);
  for (auto& s : now) s.fn(state);
}

// clipboard_ holds the latest text for reading back, clipboardWrites_ the whole sequence.
void NullInputBackend::SetClipboard(const std::string& text) {
  clipboard_ = text;
  clipboardWrites_.push_back(text);
}

// The answer rests on the failing prefixes alone; what Application::OpenURL returns is not used.
// The prefixes are those in failingPrefixes_ plus the "fail" list of urls.json, which is read
// again on each call.
bool NullInputBackend::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  Application::OpenURL(url);
  std::vector<std::string> failing = failingPrefixes_;
  const std::filesystem::path dir = Application::sdkPath();
  // Without a profile folder there is no script and no log.
  const bool haveProfile = dir.has_parent_path();
  std::error_code ec;
  if (haveProfile && std::filesystem::exists(dir / "urls.json", ec)) {
    std::ifstream in(dir / "urls.json");
    // With exceptions turned off, malformed JSON gives a discarded value. That is not an object,
    // so it ends in the warning below.
    nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* fail = script.is_object() && script.contains("fail") ? &script["fail"] : nullptr;
    if (!fail || !fail->is_array())
      Log::Warning("sdk/urls.json: expected {{\"fail\": [prefixes]}}; no link fails");
    else
      for (const auto& p : *fail)
        if (p.is_string()) failing.push_back(p.get<std::string>());
  }
  bool opened = true;
  // A prefix "store:" fails each link that starts with it. Empty prefixes are skipped because they
  // would match every link.
  for (const std::string& p : failing)
    if (!p.empty() && url.rfind(p, 0) == 0) opened = false;
  if (!haveProfile) return opened;
  // Opening a stream for writing does not create missing folders, so this comes first.
  std::filesystem::create_directories(dir, ec);
  std::ofstream log(dir / "urls.log", std::ios::app);
  // Appends one JSON object per line. If the log cannot be opened, the answer is returned all the
  // same.
  if (log) log << nlohmann::json{{"url", url}, {"opened", opened}}.dump() << '\n';
  return opened;
}

}  // namespace eng
