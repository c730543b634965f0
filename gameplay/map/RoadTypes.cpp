/*
 * Ties component classes to the names the engine registers them under, one call per class. The
 * headers above are needed because each call takes the class itself as a template argument.
 */
#include "gameplay/map/RoadTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/camera/CameraFields.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/FollowTarget.h"
#include "gameplay/effects/FlagController.h"
#include "gameplay/effects/SwirlGateController.h"
#include "gameplay/map/ConveyorGenerator.h"
#include "gameplay/map/KitLook.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapContentTracker.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/map/MilestoneOnMap.h"
#include "gameplay/map/RoadSegment.h"
#include "gameplay/map/TextureScroller.h"

// The name is a separate string, so renaming a class leaves its registered name unchanged. A new
// component of this group needs both its header and a line here.
void RoadTypes::Register() {
  // The camera is the engine's own class; the others registered here are outside the engine's
  // namespace.
  eng::RegisterComponent<eng::Camera>("Camera");
  eng::RegisterComponent<RoadSegment>("RoadSegment");
  eng::RegisterComponent<MapGenerator>("MapGenerator");
  eng::RegisterComponent<KitLook>("KitLook");
  eng::RegisterComponent<MapContentGenerator>("MapContentGenerator");
  eng::RegisterComponent<MapContentTracker>("MapContentTracker");
  eng::RegisterComponent<MilestoneOnMap>("MilestoneOnMap");
  eng::RegisterComponent<TextureScroller>("TextureScroller");
  eng::RegisterComponent<ConveyorGenerator>("ConveyorGenerator");
  eng::RegisterComponent<CameraFollow>("CameraFollow");
  eng::RegisterComponent<CameraManager>("CameraManager");
  eng::RegisterComponent<FollowTarget>("FollowTarget");
  eng::RegisterComponent<FlagController>("FlagController");
  eng::RegisterComponent<SwirlGateController>("SwirlGateController");
}
