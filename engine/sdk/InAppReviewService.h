#pragma once
// The store's in-app review service as the game sees it: a client (its creation may fail)
// that requests a review flow and launches it. Both operations return at once; the caller
// polls the operation's done flag (each frame) and then reads its error code (0: none) and,
// for the request, the review-info result (possibly none).
#include <atomic>
#include <memory>
#include <string>

namespace eng::sdk {

// What a granted request hands to the launch.
struct ReviewInfo {
  std::string token;
};

class ReviewOperation {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Read only once IsDone() is true.
  int Error() const { return error_; }
  std::shared_ptr<ReviewInfo> Result() const { return result_; }

  // The service completes it once (a later completion is ignored); the flag is published last.
  bool Complete(int error, std::shared_ptr<ReviewInfo> result) {
    if (claimed_.exchange(true, std::memory_order_acq_rel)) return false;
    error_ = error;
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
    return true;
  }

 private:
  std::atomic<bool> claimed_{false};
  std::atomic<bool> done_{false};
  int error_ = 0;
  std::shared_ptr<ReviewInfo> result_;
};

class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) = 0;
};

class InAppReviewService {
 public:
  virtual ~InAppReviewService() = default;
  // Null when the client cannot be created.
  virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

InAppReviewService& InAppReview();

}  // namespace eng::sdk
