/*
 * Builds a controller from JSON and answers the lookups and curve values an Animator needs while
 * playing it. FromJson reads clips, then states, then transitions, because each part is checked
 * against names read earlier. A failure anywhere ends in a null result with its text, so a
 * half-read controller never gets out. The lookups return pointers into the controller's own
 * vectors, good only while it lives and those vectors stay unchanged.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldCodecs.h"

namespace eng {

const AnimationClip* AnimatorController::FindClip(const std::string& clipName) const {
  for (auto& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

// Hashes the state names on each call. When two states share a name or a hash, the earlier one
// wins.
const AnimatorStateDef* AnimatorController::FindState(std::int32_t nameHash) const {
  for (auto& s : states)
    if (Animator::StringToHash(s.name) == nameHash) return &s;
  return nullptr;
}

// Needs keys sorted by time. Before the first key and after the last the end values hold, and no
// keys give 0. With keys (0, 10) and (2, 20), t = 0.5 gives f = 0.25 and the value 12.5.
float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Two keys at one time make a step: with (1, 0) and (1, 5), t = 1 still gives 0 and any later
    // time starts from 5.
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  }
  return keys.back().value;
}

// Transform names must match in full because Animator::ApplyCurves takes the axis from the last
// letter. A material property needs at least one character after the dot.
bool IsAnimatableProperty(std::string_view p) {
  static const char* kTransform[] = {"localPosition.x", "localPosition.y", "localPosition.z",
                                     "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                     "localScale.x", "localScale.y", "localScale.z", "active"};
  for (const char* k : kTransform)
    if (p == k) return true;
  return p.size() > 9 && p.substr(0, 9) == "material.";
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string& error) {
  auto c = std::make_shared<AnimatorController>();
  try {
    if (!j.is_object()) throw std::runtime_error("the controller must be an object");
    c->name = j.value("name", std::string());
    for (auto& cj : j.value("clips", nlohmann::json::array())) {
      AnimationClip clip;
      clip.name = cj.at("name").get<std::string>();
      clip.length = cj.value("length", 1.f);
      // Animator divides by the length. Written as a negated comparison, the test refuses NaN as
      // well as zero and negatives.
      if (!(clip.length > 0.f)) throw std::runtime_error("clip " + clip.name + ": the length must be positive");
      clip.loop = cj.value("loop", false);
      // Events keep their file order, and those falling in the same cycle of one step are raised
      // in that order, not by time.
      for (auto& ej : cj.value("events", nlohmann::json::array())) {
        AnimationEvent e;
        e.time = ej.value("time", 0.f);
        e.functionName = ej.value("function", std::string());
        e.stringParameter = ej.value("string", std::string());
        e.intParameter = ej.value("int", 0);
        e.floatParameter = ej.value("float", 0.f);
        clip.events.push_back(std::move(e));
      }
      for (auto& kj : cj.value("curves", nlohmann::json::array())) {
        AnimationCurve curve;
        curve.path = kj.value("path", std::string());
        curve.property = kj.at("property").get<std::string>();
        if (!IsAnimatableProperty(curve.property))
          throw std::runtime_error("clip " + clip.name + ": cannot animate '" + curve.property + "'");
        for (auto& key : kj.at("keys")) {
          if (!key.is_array() || key.size() != 2) throw std::runtime_error("clip " + clip.name + ": a key is [time, value]");
          curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
        }
        // The sort is stable so that keys at the same time keep their file order, which decides
        // the direction of a step.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        clip.curves.push_back(std::move(curve));
      }
      c->clips.push_back(std::move(clip));
    }
    for (auto& sj : j.value("states", nlohmann::json::array())) {
      AnimatorStateDef s;
      s.name = sj.at("name").get<std::string>();
      s.clip = sj.value("clip", std::string());
      s.speed = sj.value("speed", 1.f);
      // The clips are complete by now, so a wrong name fails the load. A state may also have no
      // clip.
      if (!s.clip.empty() && !c->FindClip(s.clip)) throw std::runtime_error("state " + s.name + ": unknown clip " + s.clip);
      c->states.push_back(std::move(s));
    }
    auto knownState = [&](const std::string& n) {
      for (auto& s : c->states)
        if (s.name == n) return true;
      return false;
    };
    // Without a named default the first state is used; with no states it stays empty and
    // SetController starts nothing.
    c->defaultState = j.value("defaultState", c->states.empty() ? std::string() : c->states.front().name);
    if (!c->defaultState.empty() && !knownState(c->defaultState)) throw std::runtime_error("unknown default state " + c->defaultState);
    for (auto& pj : j.value("parameters", nlohmann::json::array())) {
      AnimatorParameter p;
      p.name = pj.at("name").get<std::string>();
      const std::string type = pj.value("type", std::string("float"));
      if (type == "float") p.type = AnimatorParameterType::Float;
      else if (type == "int") p.type = AnimatorParameterType::Int;
      else if (type == "bool") p.type = AnimatorParameterType::Bool;
      else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
      else throw std::runtime_error("parameter " + p.name + ": unknown type " + type);
      // Read as a float for every type, which is how Animator stores parameter values; it goes
      // unused for a trigger.
      p.defaultValue = pj.value("default", 0.f);
      c->parameters.push_back(std::move(p));
    }
    for (auto& tj : j.value("transitions", nlohmann::json::array())) {
      AnimatorTransition t;
      t.from = tj.value("from", std::string("*"));
      t.to = tj.at("to").get<std::string>();
      t.trigger = tj.value("trigger", std::string());
      // A negative exit time means there is none.
      t.exitTime = tj.value("exitTime", -1.f);
      t.duration = tj.value("duration", 0.f);
      if (!knownState(t.to) || (t.from != "*" && !knownState(t.from)))
        throw std::runtime_error("transition " + t.from + " -> " + t.to + ": unknown state");
      // CheckTransitions could never take such a transition, so it is refused at load.
      if (t.trigger.empty() && t.exitTime < 0) throw std::runtime_error("transition " + t.from + " -> " + t.to + ": no condition");
      c->transitions.push_back(std::move(t));
    }
  } catch (const std::exception& e) {
    // Also receives the errors the JSON library throws for a missing key or a wrong type, since
    // they derive from std::exception.
    error = e.what();
    return nullptr;
  }
  return c;
}

}  // namespace eng
