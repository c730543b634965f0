#pragma once
// Clips and mixers as fields of scenes and templates: named by file in assets/audio/ (a clip
// with or without its extension, a mixer without ".mixer.json"), checked while reading.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
namespace detail {

// An asset of the World's audio library, read by name and written back as that name.
template <typename T, std::shared_ptr<T> (AudioSystem::*Get)(const std::string&)>
struct AudioAssetCodec {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<T>& v, ReadContext& ctx, const char* what) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected a ") + what + " name or null, got " + JsonTypeName(j));
    const auto name = j.template get<std::string>();
    v = (AudioSystem::Current().*Get)(name);
    if (!v) ctx.Fail(std::string("no ") + what + " '" + name + "' in assets/audio");
  }
  static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyContext&) { to = from; }
};

}  // namespace detail

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> : detail::AudioAssetCodec<AudioClip, &AudioSystem::GetClip> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<AudioClip>& v, ReadContext& ctx) {
    AudioAssetCodec::Read(j, v, ctx, "sound clip");
  }
  static OrderedJson Write(const std::shared_ptr<AudioClip>& v, const WriteContext&) {
    if (!v) return nullptr;
    return v->path().empty() ? v->name() : v->path().filename().string();
  }
};

template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> : detail::AudioAssetCodec<AudioMixer, &AudioSystem::GetMixer> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<AudioMixer>& v, ReadContext& ctx) {
    AudioAssetCodec::Read(j, v, ctx, "mixer");
  }
  static OrderedJson Write(const std::shared_ptr<AudioMixer>& v, const WriteContext&) {
    if (!v) return nullptr;
    return v->name();
  }
};

}  // namespace eng
