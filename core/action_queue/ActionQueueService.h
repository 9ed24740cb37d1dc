#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"

class ActionQueue;

// The named queues of presentation steps; each runs one step at a time,
// independently of the others.
class ActionQueueService final : public AbstractService {
 public:
  static constexpr const char* kDefaultQueue = "default";

  ActionQueueService();
  ~ActionQueueService() override;

  void OnInit() override;
  void OnDestroy() override;

  // The queue of that name, made empty and running the first time it is asked for.
  ActionQueue& operator[](const std::string& name);
  ActionQueue& DefaultQueue() { return (*this)[kDefaultQueue]; }
  // Advances every running queue's step, in the order the queues were made.
  void Update();

 private:
  std::map<std::string, std::unique_ptr<ActionQueue>> queues;
  std::vector<ActionQueue*> order;
};
