#pragma once
// "content_demo": serves the development content (build/assets/dev/content, or
// DOVALETH_DEV_CONTENT) on loopback with the content server, runs one timeline update against
// it and prints each step, the progress and the outcome, then the campaign's timelines as they
// stand; then checks and fetches the content catalogue, downloads the era labels of timeline
// 2 in turn and, through the download screen, timeline 1's era bundles with the resumable
// downloader. With --content-faults FILE the server misbehaves as scripted and the log shows
// each resume, retry, refusal or rollback. The run ends by itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/async/Task.h"

namespace eng {
class LocalContentServer;
}
struct CampaignConfigSO;

class ContentDemo : public eng::Component {
 public:
  static void Register();
  // The fault script the server loads (set from the command line).
  static inline std::string faultsFile;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  eng::Task<void> Run();
  eng::Task<void> Bundles(std::shared_ptr<CampaignConfigSO> campaign);
  std::shared_ptr<eng::LocalContentServer> server_;
};
