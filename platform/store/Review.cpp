#include "platform/store/Review.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/KeepAside.h"
#include "platform/engine/WholeFile.h"

namespace store {

namespace {
using nlohmann::json;
}  // namespace

ReviewManager::ReviewManager(std::filesystem::path file, ReviewHooks hooks, Warn warn)
    : file_(std::move(file)), hooks_(hooks), warn_(std::move(warn)) {}

ReviewRecord ReviewManager::Read(const std::filesystem::path& file, const Warn& warn) {
  ReviewRecord record;
  if (file.empty() || !std::filesystem::exists(file)) return record;
  try {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json stored = json::parse(text.str());
    record.requests = stored.at("requests").get<int64_t>();
    record.refused = stored.at("refused").get<int64_t>();
    record.launches = stored.at("launches").get<std::vector<std::string>>();
    return record;
  } catch (const std::exception& e) {
    std::error_code error;
    const std::filesystem::path aside = engine::KeepAside(file, {}, error);
    if (warn)
      warn("The review record " + file.string() + " does not read (" + e.what() + "); " +
           (aside.empty() ? "it stays, and nothing is recorded: " + error.message()
                          : "kept as " + aside.filename().string()));
    if (aside.empty()) throw std::runtime_error("the review record cannot be replaced");
    return {};
  }
}

bool ReviewManager::Write(const ReviewRecord& record, std::string& error) const {
  if (file_.empty()) return true;
  const json out = {{"requests", record.requests}, {"refused", record.refused}, {"launches", record.launches}};
  return engine::WriteFileWhole(file_, out.dump(1), error);
}

std::shared_ptr<ReviewRequestOperation> ReviewManager::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewRequestOperation>();
  operation->isDone = true;
  try {
    ReviewRecord record = Read(file_, warn_);
    ++record.requests;
    if (hooks_.failRequest) ++record.refused;
    std::string error;
    if (!Write(record, error)) {
      operation->error = error;
      return operation;
    }
    if (hooks_.failRequest) {
      operation->error = "the store refused the review request";
      return operation;
    }
    operation->info = ReviewInfo{"review-" + std::to_string(record.requests)};
  } catch (const std::exception& e) {
    operation->error = e.what();
  }
  return operation;
}

std::shared_ptr<ReviewLaunchOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  auto operation = std::make_shared<ReviewLaunchOperation>();
  operation->isDone = true;
  try {
    ReviewRecord record = Read(file_, warn_);
    record.launches.push_back(info.id);
    Write(record, operation->error);
  } catch (const std::exception& e) {
    operation->error = e.what();
  }
  return operation;
}

}  // namespace store
