/*
 * Runs work queued by other threads on the thread that raises the bridge's update event: OnInit
 * subscribes OnUpdate to that event, OnDestroy unsubscribes it, and each update empties the queue
 * in the order of queueing.
 */
#include "framework/services/ThreadDispatcherService.h"

#include "framework/services/IMonoService.h"

ThreadDispatcherService::ThreadDispatcherService(IMonoService* mono) : monoService(mono) {}

void ThreadDispatcherService::OnInit() {
  monoService->AddUpdateListener(engine::Action(this, &ThreadDispatcherService::OnUpdate));
  Status = ServiceStatus::INITIALIZED;
}

void ThreadDispatcherService::OnDestroy() {
  // Still-queued actions are never run.
  monoService->RemoveUpdateListener(engine::Action(this, &ThreadDispatcherService::OnUpdate));
  Status = ServiceStatus::DESTROYED;
}

void ThreadDispatcherService::Enqueue(std::function<void()> action) {
  std::lock_guard lock(queueLock);
  executionQueue.push_back(std::move(action));
}

void ThreadDispatcherService::OnUpdate() {
  // The mutex is recursive because a running action may call Enqueue on this same thread while the
  // lock is held.
  std::lock_guard lock(queueLock);
  while (!executionQueue.empty()) {
    // Removed before it runs: a throwing action is not retried.
    std::function<void()> action = std::move(executionQueue.front());
    executionQueue.pop_front();
    action();
  }
}
