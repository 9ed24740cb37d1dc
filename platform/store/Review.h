#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace store {

// The token the store hands out for one review flow.
struct ReviewInfo {
  std::string id;
};

// A request for a review flow: info, or the error it failed with.
struct ReviewRequestOperation {
  bool isDone = false;
  std::optional<ReviewInfo> info;
  std::string error;
};

// A launch of the flow.
struct ReviewLaunchOperation {
  bool isDone = false;
  std::string error;
};

// What the next requests do instead of the usual, for tests.
struct ReviewHooks {
  bool failRequest = false;
};

// What the review file holds: requests asked (refused ones counted apart),
// and the info of each flow launched, in order.
struct ReviewRecord {
  int64_t requests = 0;
  int64_t refused = 0;
  std::vector<std::string> launches;
};

// The store's in-app review facility, our own. This desktop shows no rating
// prompt: it records each request and launch in a file of the data folder
// (rewritten whole through a temporary file), where tests read them.
// Operations complete within the call.
class ReviewManager {
 public:
  using Warn = std::function<void(const std::string&)>;

  // An empty file keeps the record in memory only.
  ReviewManager(std::filesystem::path file, ReviewHooks hooks, Warn warn);

  std::shared_ptr<ReviewRequestOperation> RequestReviewFlow();
  std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info);

  // The file's record; an absent file is an empty one, one that does not
  // read is warned of, kept aside as "<name>.corrupt" and taken as empty.
  static ReviewRecord Read(const std::filesystem::path& file, const Warn& warn);

 private:
  bool Write(const ReviewRecord& record, std::string& error) const;

  std::filesystem::path file_;
  ReviewHooks hooks_;
  Warn warn_;
};

}  // namespace store
