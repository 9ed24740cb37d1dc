#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "framework/services/AbstractService.h"

class IMonoService;

// Hands work from other threads to the main thread: any thread queues an
// action; the main thread runs every queued action once per frame. The lock
// is held while the actions run, so an action queued from a running action
// joins the same drain and a worker's waits for the next one.
class ThreadDispatcherService final : public AbstractService {
 public:
  explicit ThreadDispatcherService(IMonoService* monoService);

  void OnInit() override;
  void OnDestroy() override;
  void Enqueue(std::function<void()> action);
  void OnUpdate();

 private:
  IMonoService* monoService;
  std::deque<std::function<void()>> executionQueue;
  std::recursive_mutex queueLock;
};
