#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "framework/services/AbstractService.h"

class AbstractAction;

// The named queues of sequential presentation actions (popups, reward
// animations, state changes). Running the steps comes with the action queue
// feature; until then each queue keeps what was pushed, in order.
class ActionQueueService final : public AbstractService {
 public:
  static constexpr const char* kDefaultQueue = "default";

  ActionQueueService();
  ~ActionQueueService() override;

  void OnInit() override;
  void OnDestroy() override;

  void PushAction(std::unique_ptr<AbstractAction> action, const std::string& queue = kDefaultQueue);
  // The steps waiting on a queue, first to run first; empty for a queue never
  // pushed to.
  const std::deque<std::unique_ptr<AbstractAction>>& Queue(const std::string& queue = kDefaultQueue) const;
  void Clear();

 private:
  std::map<std::string, std::deque<std::unique_ptr<AbstractAction>>> queues_;
};
