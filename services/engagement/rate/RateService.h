#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "framework/services/AbstractService.h"
#include "platform/engine/Routine.h"
#include "platform/store/Review.h"
#include "services/engagement/rate/IRateService.h"

class IMonoService;

// The store's review prompt, in two steps on a frame-driven task: request
// the review flow, then launch it with what the request returned. Whether a
// prompt shows is the store's decision; this desktop's store records the
// request and shows none.
class RateService final : public AbstractService, public IRateService {
 public:
  // An empty file keeps the store's record in memory.
  RateService(IMonoService* monoService, std::filesystem::path reviewFile);

  void OnInit() override;
  void OnDestroy() override;
  // Each call runs its own task.
  void RequestReview() override;

  // What the next requests do, for tests and scripted runs.
  store::ReviewHooks hooks;
  const std::filesystem::path& reviewFile() const { return reviewFile_; }

 private:
  engine::Routine RequestReviewRoutine();

  IMonoService* monoService;
  std::filesystem::path reviewFile_;
};
