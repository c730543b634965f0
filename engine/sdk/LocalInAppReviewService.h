#pragma once
// The local in-app review service; it draws nothing. Script (sdk/review.json, see StandIn.h):
//   "CreateClient"  "fail": the client cannot be created
//   "RequestReviewFlow"  "fail" with "code" (the error), "result": false for no review info,
//                        "never", "delayFrames", "worker"
//   "LaunchReviewFlow"   "fail" with "code", "never", "delayFrames", "worker"
// A failed answer without a code reports error 1.
#include "engine/sdk/InAppReviewService.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalInAppReviewService final : public InAppReviewService, public StandIn {
 public:
  explicit LocalInAppReviewService(World& world);
  ~LocalInAppReviewService() override;

  std::unique_ptr<ReviewClient> CreateClient() override;

 private:
  class Client;
  std::shared_ptr<ReviewOperation> Run(const std::string& operation, bool givesInfo);
};

}  // namespace eng::sdk
