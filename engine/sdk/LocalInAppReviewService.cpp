/*
 * Plays the in-app review flow from scripted answers. CreateClient hands out a Client that
 * forwards both of its requests to Run, which returns a ReviewOperation at once and completes it
 * when the answer arrives. The caller learns the outcome from that operation, as an error code
 * and, for the request step, a ReviewInfo.
 */
#include "engine/sdk/LocalInAppReviewService.h"

#include "engine/reflect/FieldCodecs.h"

namespace eng::sdk {

InAppReviewService& InAppReview() { return World::Current().Service<LocalInAppReviewService>(); }

namespace {
// Zero is reserved for success, so a failure whose code is 0 becomes 1 and cannot be mistaken for
// it.
int ErrorOf(const StandIn::Answer& a) {
  if (a.Succeeded()) return 0;
  return a.code != 0 ? a.code : 1;
}
}  // namespace

class LocalInAppReviewService::Client final : public ReviewClient {
 public:
  explicit Client(LocalInAppReviewService& service) : service_(service) {}
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override { return service_.Run("RequestReviewFlow", true); }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) override {
    (void)info;
    return service_.Run("LaunchReviewFlow", false);
  }

 private:
  // A plain reference: the client must not be used after the service is destroyed.
  LocalInAppReviewService& service_;
};

LocalInAppReviewService::LocalInAppReviewService(World& world) : StandIn(world, "review", /*allowWorker=*/true) {}

LocalInAppReviewService::~LocalInAppReviewService() = default;

std::unique_ptr<ReviewClient> LocalInAppReviewService::CreateClient() {
  // Creation answers at once; only the scripted outcome is used.
  const Answer a = Call("CreateClient", nlohmann::json::object(), [](const Answer&) {});
  if (!a.Succeeded()) return nullptr;
  return std::make_unique<Client>(*this);
}

std::shared_ptr<ReviewOperation> LocalInAppReviewService::Run(const std::string& operation, bool givesInfo) {
  auto op = std::make_shared<ReviewOperation>();
  // The callback holds its own share of op, so completing it is valid even if the caller has
  // dropped the operation.
  Call(operation, nlohmann::json::object(), [op, givesInfo](const Answer& a) {
    std::shared_ptr<ReviewInfo> info;
    const bool noInfo = a.result.is_boolean() && !a.result.get<bool>();
    // Only a literal false withholds the info; the operation then still completes with error 0 but
    // a null info.
    if (givesInfo && a.Succeeded() && !noInfo) info = std::make_shared<ReviewInfo>(ReviewInfo{"review-info"});
    op->Complete(ErrorOf(a), std::move(info));
  });
  return op;
}

}  // namespace eng::sdk
