/*
 * Builds a scene in code and runs one coroutine in it. Build wires the camera, its states, the
 * road and the content generator, then hands them to RoadPreviewDriver. Its Start loads the chosen
 * level, lays the preview path over the finished road and starts the flight. The level ids are
 * static members, so SetLevel has to run before the driver reads them.
 */
#include "tools/RoadPreview.h"

#include <cstdio>

#include "data/config/ConfigHolder.h"
#include "engine/async/StartTask.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/StaticCameraState.h"
#include "gameplay/camera/TrackPreviewCameraState.h"
#include "gameplay/map/ContentTemplateReport.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapGenerator.h"

using namespace eng;

namespace {

// Loads the level, then hands the camera its preview path and starts it.
class RoadPreviewDriver : public Component {
 public:
  Ref<MapGenerator> map;
  Ref<MapContentGenerator> content;
  Ref<CameraManager> cameras;

  bool WantsUpdate() const override { return false; }
  void Start() override { StartTask(this, Run()); }

 private:
  // An id that leads to no level is logged and ends the run; a road without segments or a missing
  // camera follow ends it without a message.
  Task<void> Run() {
    ConfigHolder* holder = ConfigHolder::Instance();
    auto campaign = holder ? holder->CampaignConfigSO : nullptr;
    auto era = campaign ? campaign->GetEraDataById(RoadPreview::TimelineId, RoadPreview::EraId) : nullptr;
    auto level = era ? era->GetContentById(RoadPreview::ContentId) : nullptr;
    if (!level) {
      Log::Error("road_preview: no level {},{},{} in the campaign", RoadPreview::TimelineId, RoadPreview::EraId,
                 RoadPreview::ContentId);
      co_return;
    }
    // The report only informs: loading goes on with whatever templates resolve.
    const auto unresolved = ContentTemplateReport::Check(*campaign);
    if (!unresolved.empty())
      Log::Info("road_preview: {} placements of the campaign name templates not built yet:\n{}", unresolved.size(),
                ContentTemplateReport::Summary(unresolved));
    // Both steps are awaited in turn, because the segments and the gate read below are their
    // results.
    co_await map->GenerateMap(era->MapData, RoadPreview::ContentId);
    co_await content->GenerateContentData(level);
    const auto& segments = map->GetActiveSegments();
    if (segments.empty()) co_return;
    Transform* start = segments.front()->EntryPoint();
    // The flight ends at the new era gate if the content made one, otherwise at the exit of the
    // last segment.
    Transform* end = content->GateNewEraTrans ? content->GateNewEraTrans.Get() : segments.back()->ExitPoint();
    CameraFollow* follow = cameras->GetCameraFollow();
    if (follow == nullptr) co_return;
    // The lookup gives the base type, so a state that is absent or of another type comes out null
    // and is passed over.
    if (auto preview = std::dynamic_pointer_cast<TrackPreviewCameraState>(follow->GetStateByName(CameraStateName::TrackPreview))) {
      preview->startPoint = start;
      preview->endPoint = end;
    }
    if (auto finish = std::dynamic_pointer_cast<StaticCameraState>(follow->GetStateByName(CameraStateName::Finish)))
      finish->SetTargetTransform(end);
    // Set before the flight starts, so that its end already knows to lead to Waiting.
    cameras->EnableAutoTransitionAfterPreview(CameraStateName::Waiting);
    cameras->StartTrackPreview(TransitionMode::Instant);
    // Not awaited: the spawn animation plays while the camera flies, as a task of the content
    // object.
    StartTask(content.Get(), content->PlayAnimSpawn());
  }
};

// An unknown state is logged and comes back null; Build then leaves it out of the camera's list.
std::shared_ptr<CameraState> State(const char* name) {
  std::string error;
  auto s = CameraState::Find(name, &error);
  if (!s) Log::Error("road_preview: camera state {}: {}", name, error);
  return s;
}

}  // namespace

bool RoadPreview::SetLevel(const std::string& text) {
  int t = 0;
  int e = 0;
  int c = 0;
  char tail = 0;
  // The extra %c catches trailing text: "1,2,3" converts 3 items and passes, "1,2,3x" converts 4
  // and "1,2" only 2, so both are refused. The ids are assigned after this test, which keeps the
  // old level on failure.
  if (std::sscanf(text.c_str(), "%d,%d,%d%c", &t, &e, &c, &tail) != 3 || t < 0 || e < 0 || c < 0) return false;
  TimelineId = t;
  EraId = e;
  ContentId = c;
  return true;
}

void RoadPreview::Register() {
  SceneManager::RegisterScene("road_preview", [](Scene&) { Build(); });
}

void RoadPreview::Build() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 55.f;
  cam->farClipPlane = 900.f;
  cam->backgroundColor = Color(0.55f, 0.75f, 0.95f);
  CameraFollow* follow = camGo->AddComponent<CameraFollow>();
  follow->mainCamera = cam;
  for (const char* name : {"TrackPreview", "Waiting", "FollowPlayer", "Finish"})
    if (auto s = State(name)) follow->cameraStates.push_back(s);
  // Has to follow the loop above, since the driver later finds the states by name.
  follow->BuildCameraStatesCache();

  GameObject* managerGo = GameObject::Create("CameraManager");
  CameraManager* manager = managerGo->AddComponent<CameraManager>();
  manager->cameraFollow = follow;

  GameObject* scenery = GameObject::Create("Scenery");
  GameObject* road = GameObject::Create("MapGenerator");
  MapGenerator* map = road->AddComponent<MapGenerator>();
  map->backGroundParent = scenery->transform();
  GameObject* contentGo = GameObject::Create("MapContentGenerator");
  MapContentGenerator* content = contentGo->AddComponent<MapContentGenerator>();

  GameObject* driverGo = GameObject::Create("RoadPreview");
  auto* driver = driverGo->AddComponent<RoadPreviewDriver>().Get();
  // Run uses these three without a null check, so they must be set before the driver starts.
  driver->map = map;
  driver->content = content;
  driver->cameras = manager;
}
