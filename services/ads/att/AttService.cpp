#include "services/ads/att/AttService.h"

#include "framework/services/IMonoService.h"

AttService::AttService(IMonoService* mono, bool autoRequest) : monoService(mono), isAutoRequest(autoRequest) {}

void AttService::OnInit() {
  if (!monoService) {
    Status = ServiceStatus::INITIALIZED;
    return;
  }
  monoService->AttachRoutine(Start());
  // Without the bridge the routine never runs; the chain must not wait on it.
  if (Status == ServiceStatus::INITIALIZING) Status = ServiceStatus::INITIALIZED;
}

engine::Routine AttService::Start() {
  // This platform never asks the player: tracking counts as authorized.
  Status = ServiceStatus::INITIALIZED;
  co_await engine::NextFrame{};
}

void AttService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
