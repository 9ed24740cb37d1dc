/*
 * Adds up play time frame by frame and splits it into sessions by how long the game was away. The
 * constructor hooks the frame and pause calls, registers the payload fields and then runs the
 * first check; after that each pause saves and each resume checks again. The persistence store
 * carries the counters between runs, and a check reloads them, so play counted since the last save
 * is replaced by the stored values.
 */
#include "services/ads/analytics/SessionManager.h"

#include <memory>
#include <string>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsFlattening.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/TimeService.h"

SessionManager::SessionManager(ICorePersistenceService* persistence, IAnalyticsService* analytics, IMonoService* mono)
    : analyticsService(analytics), monoService(mono), corePersistence(persistence) {
  if (monoService) {
    // The bridge may outlive the manager: a call after it is gone does nothing.
    monoService->AddUpdateListener(IMonoService::Action::From(
        [weak = std::weak_ptr<bool>(alive), this] {
          if (!weak.expired()) OnUpdate();
        },
        this));
    monoService->AddPauseListener(IMonoService::BoolAction::From(
        [weak = std::weak_ptr<bool>(alive), this](bool paused) {
          if (!weak.expired()) OnPause(paused);
        },
        this));
  }
  // Registered before SessionCheck, which may send the login event, so the three fields exist by
  // then. Each provider reads its counter when it is called, not now.
  analyticsService->AddToAppPayload(SESSION_INDEX, [this] { return Json(sessionIndex); });
  analyticsService->AddToAppPayload(SESSION_TIME, [this] { return Json(sessionTime); });
  analyticsService->AddToAppPayload(TOTAL_DURATION, [this] { return Json(totalDuration); });
  SessionCheck();
}

SessionManager::~SessionManager() = default;

void SessionManager::SessionCheck() {
  sessionIndex = corePersistence->Get(SESSION_INDEX, int32_t{0});
  sessionTime = corePersistence->Get(SESSION_TIME, 0.0f);
  totalDuration = corePersistence->Get(TOTAL_DURATION, 0.0f);
  const DateTime lastSave = corePersistence->Get(LAST_SESSION_SAVE, DateTime{});
  // A clock moved back gives a negative span, which keeps the session.
  const double away = TimeService::DeviceLocalNow().SecondsSince(lastSave);
  std::string line;
  // Exactly 1200 seconds away still keeps the session; 1201 starts a new one. StartSession runs
  // before the line is built, so the log shows the new index.
  if (away > SESSION_THRESHOLD_TIME) {
    StartSession();
    line = "New session!  [{index : ";
  } else {
    line = "Session recovered!  [{index : ";
  }
  line += std::to_string(sessionIndex) + ",{time : ";
  AppendValueText(Json(sessionTime), line);
  Dbg::Log(line + "}]");
}

void SessionManager::SessionSave() {
  corePersistence->Set(SESSION_INDEX, sessionIndex);
  corePersistence->Set(SESSION_TIME, sessionTime);
  corePersistence->Set(TOTAL_DURATION, totalDuration);
  corePersistence->Set(LAST_SESSION_SAVE, TimeService::DeviceLocalNow());
}

void SessionManager::NewSession() { StartSession(); }

// From index 4 with 350 seconds played this gives index 5 and 0 seconds, while totalDuration runs
// on. The counters change before the login event goes out, so it belongs to the new session. The
// save renews the stored time, from which the next check measures.
void SessionManager::StartSession() {
  ++sessionIndex;
  sessionTime = 0;
  SendLoginEvent();
  SessionSave();
}

void SessionManager::SendLoginEvent() {
  const engine::Application& app = engine::Engine::Current().application();
  Json fields = Json::object();
  fields["battery_level"] = app.batteryLevel;
  fields["battery_status"] = app.batteryStatus;
  fields["device_model"] = app.deviceModel;
  fields["device_type"] = app.deviceType;
  fields["device_unique_identifier"] = app.deviceUniqueIdentifier;
  fields["graphics_memory_size"] = app.graphicsMemorySize;
  fields["operating_system"] = app.operatingSystem;
  fields["system_memory_size"] = app.systemMemorySize;
  analyticsService->TrackCustomEvent(LOGIN, fields, AnalyticsEventType::Framework);
}

void SessionManager::OnUpdate() {
  // Scaled: with the time scale at 0 the counters stand still.
  const float delta = engine::Engine::Current().time().deltaTime;
  sessionTime += delta;
  totalDuration += delta;
}

void SessionManager::OnPause(bool paused) {
  // The time away is measured from this save.
  if (paused)
    SessionSave();
  else
    SessionCheck();
}

void SessionManager::OnDestroy() {
  SessionSave();
  if (!monoService) return;
  // The bodies differ from those added in the constructor; what the two share is the second
  // argument, this.
  monoService->RemoveUpdateListener(IMonoService::Action::From([] {}, this));
  monoService->RemovePauseListener(IMonoService::BoolAction::From([](bool) {}, this));
}
