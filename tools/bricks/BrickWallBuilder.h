#pragma once
// The authoring side of the brick rings: a component that holds the builder's settings next
// to a pillar's centre, builds the rings under its root and can clear them again; and the
// "brick_walls" developer scene that builds the default pillar's rings and writes each ring as
// a layer template ("templates/items/bricks/PillarLayer_<n>.json") for the pillar to spawn.
//
//   dovaleth --headless --scene brick_walls --frames 1
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Renderer.h"
#include "gameplay/items/BrickLayer.h"
#include "nlohmann/json.hpp"


class BrickWallBuilder : public eng::Component {
 public:
  eng::Ref<CapacityBrick> brickPrefab;
  eng::Ref<eng::Transform> bricksRoot;
  eng::Ref<eng::Renderer> centerMeshRenderer;
  float brickPadding = -0.05f;
  float brickRotationJitterDegrees = 10.f;
  int numberOfLayers = 1;
  float brickRadialOffset = -0.15f;
  bool firstLayerNoJitter = false;
  std::vector<eng::Ref<BrickLayer>> layers;
  float centerRadius = 1.f;
  float centerHeight = 4.f;

  static void Fields(eng::FieldTable<BrickWallBuilder>& t) {
    ENG_FIELD_LIST(t, brickPrefab, bricksRoot, centerMeshRenderer, brickPadding, brickRotationJitterDegrees,
                   numberOfLayers, brickRadialOffset, firstLayerNoJitter, centerRadius, centerHeight);
  }
  bool WantsUpdate() const override { return false; }

  // Radius (half the x size) and height (the y size) from the centre's bounds, when not zero.
  void GetCenterSize();
  void Build();
  void ClearBricks();

  // The object tree under (and including) `root` as a template file's node.
  static nlohmann::ordered_json WriteNode(const eng::GameObject* root);
  // Builds the default pillar's rings and writes one layer template per ring under `assets`;
  // the written files' addresses.
  static std::vector<std::string> WriteDefaultPillarLayers(const std::filesystem::path& assets);
  static void Register();
};
