// The road: one segment per map sized by the content's length row, chained onto its anchor,
// cleared at once; and the texture scrollers of belts and roads.
#include "gameplay/map/MapGenerator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/map/TextureScroller.h"
#include "support/VectorExpect.h"

namespace {

// Builds roads with MapGenerator and scrolls belt textures, and checks the results in place. Build
// runs one generation, which must complete without a frame being stepped, and hands back the first
// active segment or null; the tests then read that segment's parts and the generator's anchor and
// lists. The default map is 300 of content plus 50 of finish, and a length row whose ID matches
// the content replaces both numbers. The scroller tests do step frames, because the offsets grow
// with frame time.
std::shared_ptr<MapDataSO> Map(std::vector<MapLenghtData> rows = {}) {
  auto map = std::make_shared<MapDataSO>();
  map->RoadSegment.Address = "templates/road/Segment_Offset";
  map->ContentLength = 300.f;
  map->FinishLength = 50.f;
  map->MapLengthDataList = std::move(rows);
  return map;
}

class MapGeneratorTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    auto go = eng::GameObject::Create("Map");
    // Away from the origin, so that a segment placed on the anchor cannot be mistaken for one left
    // at zero.
    go->transform()->SetPosition({3.f, 0.f, 10.f});
    generator = go->AddComponent<MapGenerator>();
  }
  // The returned pointer does not keep the segment alive: the next build destroys it, so a test
  // that looks back at it afterwards needs a Ref taken beforehand.
  RoadSegment* Build(std::shared_ptr<MapDataSO> map, int contentId) {
    auto task = generator->GenerateMap(std::move(map), contentId);
    EXPECT_TRUE(task.IsCompleted());
    task.GetResult();
    const auto& segments = generator->GetActiveSegments();
    return segments.empty() ? nullptr : segments.front().Get();
  }
  eng::Ref<MapGenerator> generator;
};

TEST_F(MapGeneratorTest, TheSegmentIsSizedByTheFirstMatchingLengthRow) {
  // A length row reads ID, content length, finish length. The cases share one generator, so a
  // count of one segment each time also shows that the previous road was replaced.
  const struct {
    const char* what;
    std::vector<MapLenghtData> rows;
    int contentId;
    float content, finish;
  } cases[] = {
      {"no rows", {}, 2, 300.f, 50.f},
      {"no matching row", {{1, 200.f, 40.f}}, 2, 300.f, 50.f},
      {"a matching row", {{1, 200.f, 40.f}, {2, 420.f, 70.f}}, 2, 420.f, 70.f},
      {"the first of two rows with one id", {{2, 120.f, 20.f}, {2, 420.f, 70.f}}, 2, 120.f, 20.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoadSegment* s = Build(Map(c.rows), c.contentId);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(generator->GetActiveSegments().size(), 1u);
    EXPECT_FLOAT_EQ(s->ContentLength(), c.content);
    EXPECT_FLOAT_EQ(s->TotalLength(), c.content + c.finish);
    testing_support::ExpectNear(s->content->localScale(), eng::Vector3(14.f, 1.f, c.content));
    // The finish starts where the content ends. With the row {2, 420, 70} the content covers 0 to
    // 420 and the finish 420 to 490, and the middle point marks the border at 420.
    testing_support::ExpectNear(s->finish->localPosition(), eng::Vector3(0.f, 0.f, c.content));
    testing_support::ExpectNear(s->finish->localScale(), eng::Vector3(14.f, 1.f, c.finish));
    EXPECT_FLOAT_EQ(s->totalSegment->localScale().z, c.content + c.finish);
    EXPECT_FLOAT_EQ(s->middlePoint->localPosition().z, c.content);
    // Sizing leaves the connection points where the template put them.
    testing_support::ExpectNear(s->entryPoint->localPosition(), eng::Vector3(0.f, 0.f, -5.f));
    testing_support::ExpectNear(s->exitPoint->localPosition(), eng::Vector3(0.f, 0.f, 345.f));
  }
}

TEST_F(MapGeneratorTest, TheEntryPointLandsOnTheAnchorWhateverTheTemplatesOffset) {
  RoadSegment* s = Build(Map(), 0);
  ASSERT_NE(s, nullptr);
  // The entry point lies 5 behind the segment's own origin, so the segment itself has to stand at
  // z 15 for its entry to meet the anchor at 10.
  testing_support::ExpectNear(s->EntryPoint()->position(), eng::Vector3(3.f, 0.f, 10.f));
  EXPECT_EQ(generator->GetSpawnPlayerTransform(), s->EntryPoint());
  // The anchor has moved on to the exit, which is where a further segment would be joined.
  EXPECT_EQ(generator->chainAnchor.Get(), s->ExitPoint());
  EXPECT_FLOAT_EQ(s->Length(), 350.f);
  EXPECT_EQ(generator->segmentTemplates.at(s->GetInstanceID()), "templates/road/Segment_Offset");

  // A rebuild starts again from the generator, not from the old exit.
  eng::Ref<RoadSegment> old(s);
  RoadSegment* again = Build(Map(), 0);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(old);
  testing_support::ExpectNear(again->EntryPoint()->position(), eng::Vector3(3.f, 0.f, 10.f));
  // No frame was stepped since the rebuild, so the old segment was destroyed at once and not left
  // for the end of the frame.
  EXPECT_EQ(generator->transform()->childCount(), 1);
}

TEST_F(MapGeneratorTest, ClearMapDestroysEveryChildAndTheBackgroundAtOnce) {
  // The scenery hangs under a parent of its own, so going through the generator's children would
  // not find it; the clear has to destroy it separately.
  auto sceneryParent = eng::GameObject::Create("SceneryParent");
  generator->backGroundParent = sceneryParent->transform();
  auto map = Map();
  map->BackGround.Address = "templates/map/Scenery";
  RoadSegment* s = Build(map, 0);
  ASSERT_NE(s, nullptr);
  eng::Ref<eng::GameObject> background = generator->backgroundInstance;
  ASSERT_TRUE(background);
  EXPECT_EQ(background->transform()->parent(), sceneryParent->transform());
  eng::Ref<RoadSegment> segment(s);
  // The generator did not create this object, yet being its child is enough to be destroyed with
  // the road.
  eng::Ref<eng::GameObject> stray = eng::GameObject::Create("Stray", generator->transform());

  generator->ClearMap();
  EXPECT_FALSE(segment);
  EXPECT_FALSE(stray);
  EXPECT_FALSE(background);
  EXPECT_TRUE(generator->GetActiveSegments().empty());
  EXPECT_EQ(generator->GetSpawnPlayerTransform(), nullptr);
  // The anchor goes back to the generator itself. Left on the destroyed exit, it would give the
  // next road no place to start.
  EXPECT_EQ(generator->chainAnchor.Get(), generator->transform());
}

TEST_F(MapGeneratorTest, ActiveSegmentsAreFoundAmongTheChildrenWhenTheListIsEmpty) {
  RoadSegment* s = Build(Map(), 0);
  ASSERT_NE(s, nullptr);
  eng::GameObject::Create("NoSegment", generator->transform());
  // This empties the list but leaves the segment in the scene, so the next call has to search the
  // children. It must pass over the one without a RoadSegment.
  generator->activeSegments.clear();
  const auto& found = generator->GetActiveSegments();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().Get(), s);
}

TEST_F(MapGeneratorTest, MissingPiecesAreLeftOutAndTheBuildStillCompletes) {
  auto noTemplate = Map();
  noTemplate->RoadSegment.Address.clear();
  auto notASegment = Map();
  notASegment->RoadSegment.Address = "templates/road/NotASegment";
  auto missingFile = Map();
  missingFile->RoadSegment.Address = "templates/road/Nowhere";
  auto missingBackground = Map();
  missingBackground->BackGround.Address = "templates/map/Nowhere";
  generator->backGroundParent = generator->transform();
  // No map, no address, a template that is not a segment and a file that does not exist all end
  // the same way: the task completes, no segment is active and no half-built child remains.
  for (auto map : {std::shared_ptr<MapDataSO>(), noTemplate, notASegment, missingFile}) {
    EXPECT_EQ(Build(map, 0), nullptr);
    EXPECT_EQ(generator->transform()->childCount(), 0);
  }
  // Missing scenery costs only the scenery; the road is still built.
  EXPECT_NE(Build(missingBackground, 0), nullptr);
  EXPECT_FALSE(generator->backgroundInstance);
}

// ---------------------------------------------------------------- scrolling

class TextureScrollerTest : public GameplayAssetsWorld {
 protected:
  eng::Ref<TextureScroller> Scroller(ScrollDirection d, float speed) {
    auto go = eng::GameObject::Create("Belt");
    go->AddComponent<eng::MeshFilter>();
    auto r = go->AddComponent<eng::MeshRenderer>();
    // Set as the shared material, so that the tests can tell whether the scroller made a copy for
    // its renderer before moving the texture.
    r->SetSharedMaterial(eng::Material::Create("Dovaleth/Diffuse", "belt"));
    auto s = go->AddComponent<TextureScroller>();
    s->direction = d;
    s->scrollSpeed = speed;
    return s;
  }
};

TEST_F(TextureScrollerTest, DirectionsAreUnitVectorsAndDiagonalsAreNormalised) {
  // One over the square root of two. A diagonal of (h, h) has length 1, so it scrolls no faster
  // than a straight direction.
  const float h = 0.70710677f;
  // The last case is cast from a bare number without a direction of its own; it gives the zero
  // vector, which leaves the texture still.
  const struct {
    ScrollDirection d;
    eng::Vector2 v;
  } cases[] = {{ScrollDirection::Up, {0, 1}},       {ScrollDirection::Down, {0, -1}},
               {ScrollDirection::Left, {-1, 0}},    {ScrollDirection::Right, {1, 0}},
               {ScrollDirection::UpRight, {h, h}},  {ScrollDirection::UpLeft, {-h, h}},
               {ScrollDirection::DownRight, {h, -h}}, {ScrollDirection::DownLeft, {-h, -h}},
               {static_cast<ScrollDirection>(12), {0, 0}}};
  auto s = Scroller(ScrollDirection::Up, 1.f);
  for (const auto& c : cases) {
    s->SetDirection(c.d);
    const eng::Vector2 v = s->GetScrollVector();
    EXPECT_NEAR(v.x, c.v.x, 1e-6f) << static_cast<int>(c.d);
    EXPECT_NEAR(v.y, c.v.y, 1e-6f) << static_cast<int>(c.d);
  }
}

TEST_F(TextureScrollerTest, OffsetsMoveWithFrameTimeAndKeepTheirSignWithinOne) {
  auto s = Scroller(ScrollDirection::UpLeft, 1.f);
  Step(60);  // one second: it starts and scrolls in the first frame
  EXPECT_NEAR(s->offset.x, -0.70710677f, 1e-3f);
  EXPECT_NEAR(s->offset.y, 0.70710677f, 1e-3f);
  EXPECT_NEAR(s->material->GetTextureOffset("_MainTex").x, s->offset.x, 1e-6f);
  // The scrolled material is the renderer's own copy, not the shared one.
  EXPECT_TRUE(s->targetRenderer->HasOwnMaterial());
  // Five more seconds take each axis from about 0.71 to 4.24, so it wraps four times on the way.
  // The remainder keeps the direction's sign: x stays above -1 and up to 0, y from 0 to below 1.
  for (int i = 0; i < 300; ++i) {
    Step();
    ASSERT_GT(s->offset.x, -1.f);
    ASSERT_LE(s->offset.x, 0.f);
    ASSERT_GE(s->offset.y, 0.f);
    ASSERT_LT(s->offset.y, 1.f);
  }
  s->SyncWithWorldSpeed(4.f, 0.5f, true);
  // The world speed 4 times the factor 0.5 is 2, and the last argument turns it round.
  EXPECT_FLOAT_EQ(s->scrollSpeed, -2.f);
  s->ResetOffset();
  // The reset must reach the material as well as the field, or the texture would stay shifted
  // until the next scroll.
  EXPECT_EQ(s->material->GetTextureOffset("_MainTex"), eng::Vector2(0.f, 0.f));
  s->SetScrolling(false);
  // The speed is still -2 here, so only the switch keeps the offset at zero through these ten
  // frames.
  Step(10);
  EXPECT_EQ(s->offset, eng::Vector2(0.f, 0.f));
}

TEST_F(TextureScrollerTest, TheSegmentBeltScrollsBackwardWithinMinusOneAndZero) {
  auto go = eng::GameObject::Create("Segment");
  go->AddComponent<eng::MeshFilter>();
  auto r = go->AddComponent<eng::MeshRenderer>();
  r->SetSharedMaterial(eng::Material::Create("Dovaleth/Diffuse", "belt"));
  // The segment is added while its object is inactive, so that its renderer is assigned before it
  // wakes. The activation below then finds the renderer and prepares the belt's material.
  go->SetActive(false);
  auto segment = go->AddComponent<RoadSegment>();
  segment->conveyorMeshRenderer = r;
  go->SetActive(true);
  ASSERT_TRUE(segment->conveyorMaterial);
  EXPECT_TRUE(r->HasOwnMaterial());
  segment->SyncWithWorldSpeed(10.f);
  EXPECT_FLOAT_EQ(segment->scrollSpeed, -5.f);
  // A hundred frames are about 1.67 s, which at 5 a second is more than 8 texture lengths, so the
  // range is checked across several wraps.
  for (int i = 0; i < 100; ++i) {
    Step();
    segment->ScrollConveyor();
    ASSERT_LE(segment->conveyorOffset.y, 0.f);
    ASSERT_GT(segment->conveyorOffset.y, -1.f);
  }
  EXPECT_FLOAT_EQ(segment->conveyorMaterial->GetTextureOffset("_MainTex").y, segment->conveyorOffset.y);
}

}  // namespace
