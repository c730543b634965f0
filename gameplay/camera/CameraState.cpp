/*
 * Supplies the default targets of a camera state and loads states from JSON. Find gives the
 * World's asset directory a loader, which turns a name into a file under the assets' camera
 * folder, and FromJson picks the concrete class by the file's "$type". FromJson reports bad input
 * by throwing; the loader turns that into an error text and a null result.
 */
#include "gameplay/camera/CameraState.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldCodecs.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/FollowPlayerCameraState.h"
#include "gameplay/camera/StaticCameraState.h"
#include "gameplay/camera/TrackPreviewCameraState.h"

// By default the target is the camera's present pose, so a state that overrides neither position
// nor rotation leaves it where it is.
eng::Vector3 CameraState::GetTargetPosition(CameraFollow& follow) { return follow.CameraTransform()->position(); }

eng::Quaternion CameraState::GetTargetRotation(CameraFollow& follow) { return follow.CameraTransform()->rotation(); }

namespace {
template <typename T>
std::shared_ptr<CameraState> ReadAs(const eng::OrderedJson& j, const std::string& source) {
  auto state = std::make_shared<T>();
  eng::ReadFields(j, *state, source);
  return state;
}

// Accepts relative names, subfolders included: "intro/wide" passes, while "../wide" and an
// absolute path do not. Joining an absolute path would replace the assets folder instead of
// extending it.
bool IsStateName(const std::string& name) {
  if (name.empty()) return false;
  const std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::shared_ptr<CameraState> CameraState::FromJson(const eng::OrderedJson& j, const std::string& source) {
  if (!j.is_object()) throw eng::FieldError(source + ": a camera state is an object");
  auto type = j.find("$type");
  if (type == j.end() || !type->is_string()) throw eng::FieldError(source + ": a camera state names its \"$type\"");
  // Works on a copy so that "$type", which selects the class, can be removed before the rest is
  // read as that class's fields.
  eng::OrderedJson fields = j;
  fields.erase("$type");
  const std::string kind = type->get<std::string>();
  if (kind == FollowPlayerCameraState::TypeName) return ReadAs<FollowPlayerCameraState>(fields, source);
  if (kind == StaticCameraState::TypeName) return ReadAs<StaticCameraState>(fields, source);
  if (kind == TrackPreviewCameraState::TypeName) return ReadAs<TrackPreviewCameraState>(fields, source);
  throw eng::FieldError(source + ": unknown camera state type '" + kind + "'");
}

std::shared_ptr<CameraState> CameraState::Find(const std::string& name, std::string* error) {
  auto& directory = eng::World::Current().Service<eng::AssetDirectory>();
  // The loader is set before the lookup below, on the directory of whichever World is current.
  directory.SetLoader<CameraState>([](const std::string& n, std::string& err) -> std::shared_ptr<CameraState> {
    if (!IsStateName(n)) {
      err = "'" + n + "' is not a camera state name";
      return nullptr;
    }
    const auto path = eng::Application::assetsPath() / "camera" / (n + ".json");
    std::ifstream in(path);
    if (!in) {
      err = "no camera state file " + path.string();
      return nullptr;
    }
    try {
      auto state = FromJson(eng::OrderedJson::parse(in), path.string());
      // The name comes from the request, not from the file's contents.
      state->assetName = n;
      return state;
    } catch (const std::exception& e) {
      err = e.what();
      return nullptr;
    }
  });
  return directory.Find<CameraState>(name, error);
}
