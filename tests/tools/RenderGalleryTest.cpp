#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "support/HeadlessWorld.h"
#include "support/Sanitized.h"
#include "tools/DeveloperScenes.h"
#include "support/TestPaths.h"

namespace {

using namespace eng;

using testing_support::kSanitized;

const std::filesystem::path kGolden = std::filesystem::path(testing_support::TestDataDir()) / "tools/golden/render_gallery_180x320.png";

class RenderGalleryTest : public testing_support::HeadlessWorld {};

// The gallery drawn offscreen at a small size against a stored image. Software rasterisers
// differ by a few values, so pixels compare with a tolerance and a few may differ more.
TEST_F(RenderGalleryTest, GalleryMatchesTheGoldenImage) {
  if (kSanitized) GTEST_SKIP() << "GL drivers are not built with the sanitizers: golden images run in the plain build";
  auto& rs = RenderSystem::Current();
  rs.SetTargetSize(180, 320);
  std::string why;
  if (!rs.UseGl(RenderBackendKind::Offscreen, &why)) GTEST_SKIP() << "no GL context here: " << why;
  DeveloperScenes::Register();
  ASSERT_TRUE(SceneManager::LoadScene("render_gallery"));
  Step(10);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(rs.backend().ReadPixels(rgba, w, h));
  ASSERT_EQ(w, 180);
  ASSERT_EQ(h, 320);
  if (std::getenv("DOVALETH_UPDATE_GOLDEN")) {
    ASSERT_TRUE(WritePng(kGolden, rgba, w, h, &why)) << why;
    GTEST_SKIP() << "wrote " << kGolden;
  }
  int gw = 0, gh = 0, n = 0;
  stbi_uc* golden = stbi_load(kGolden.string().c_str(), &gw, &gh, &n, 4);
  ASSERT_NE(golden, nullptr) << "missing " << kGolden << " (DOVALETH_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  int far = 0;
  long sum = 0;
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    int d = std::abs(static_cast<int>(rgba[i]) - static_cast<int>(golden[i]));
    sum += d;
    if (d > 24) ++far;
  }
  stbi_image_free(golden);
  const double meanDiff = static_cast<double>(sum) / static_cast<double>(rgba.size());
  EXPECT_LT(far, static_cast<int>(rgba.size() / 100)) << "channels off by more than 24";
  EXPECT_LT(meanDiff, 2.0);

  // The road is where the look kit puts it: grey asphalt at the bottom centre, sky at the top.
  auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; };
  const std::uint8_t* sky = at(90, 5);
  EXPECT_GT(sky[2], sky[0]);  // blue above red
  const std::uint8_t* road = at(90, 310);
  EXPECT_NEAR(road[0], road[2], 30);  // grey
}

}  // namespace
