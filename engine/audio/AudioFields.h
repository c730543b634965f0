#pragma once
// Clips and mixers as fields of scenes and templates: named by file in assets/audio/ (a clip
// with or without its extension, a mixer without ".mixer.json"), checked while reading.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<AudioClip>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound clip name or null, got " + JsonTypeName(j));
    const auto name = j.template get<std::string>();
    v = AudioSystem::Current().GetClip(name);
    if (!v) ctx.Fail("no sound clip '" + name + "' in assets/audio");
  }
  static OrderedJson Write(const std::shared_ptr<AudioClip>& v, const WriteContext&) {
    if (!v) return nullptr;
    return v->path().empty() ? v->name() : v->path().filename().string();
  }
  static void Copy(const std::shared_ptr<AudioClip>& from, std::shared_ptr<AudioClip>& to, const CopyContext&) {
    to = from;
  }
};

template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<AudioMixer>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a mixer name or null, got " + JsonTypeName(j));
    const auto name = j.template get<std::string>();
    v = AudioSystem::Current().GetMixer(name);
    if (!v) ctx.Fail("no mixer '" + name + "' in assets/audio");
  }
  static OrderedJson Write(const std::shared_ptr<AudioMixer>& v, const WriteContext&) {
    if (!v) return nullptr;
    return v->name();
  }
  static void Copy(const std::shared_ptr<AudioMixer>& from, std::shared_ptr<AudioMixer>& to, const CopyContext&) {
    to = from;
  }
};

}  // namespace eng
