#include "services/engagement/rate/RateService.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"

RateService::RateService(IMonoService* mono, std::filesystem::path reviewFile)
    : monoService(mono), reviewFile_(std::move(reviewFile)) {}

void RateService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void RateService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void RateService::RequestReview() {
  if (monoService != nullptr) monoService->AttachRoutine(RequestReviewRoutine());
}

engine::Routine RateService::RequestReviewRoutine() {
  // Each task keeps its own facility and info, so two tasks in flight do not
  // take each other's.
  auto reviewManager = std::make_unique<store::ReviewManager>(
      reviewFile_, hooks, [](const std::string& warning) { Dbg::LogWarning(warning); });
  const std::shared_ptr<store::ReviewRequestOperation> request = reviewManager->RequestReviewFlow();
  auto requested = engine::WaitUntil{[request] { return request->isDone; }};
  co_await requested;
  if (!request->error.empty() || !request->info) co_return;
  std::optional<store::ReviewInfo> playReviewInfo = request->info;
  const std::shared_ptr<store::ReviewLaunchOperation> launch = reviewManager->LaunchReviewFlow(*playReviewInfo);
  auto launched = engine::WaitUntil{[launch] { return launch->isDone; }};
  co_await launched;
  // The launch's outcome is the store's; nothing is examined.
  playReviewInfo.reset();
}
