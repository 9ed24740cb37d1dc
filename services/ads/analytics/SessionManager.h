#pragma once

#include <cstdint>
#include <memory>

#include "framework/utils/DateTime.h"

class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;

// Counts play sessions and play time. A session ends when the game comes
// back (launch or resume) more than SESSION_THRESHOLD_TIME seconds after the
// last save; each new session sends "login" with the device's facts.
class SessionManager {
 public:
  static constexpr const char* SESSION_INDEX = "session_index";
  static constexpr const char* SESSION_TIME = "session_time";
  static constexpr const char* TOTAL_DURATION = "total_duration";
  static constexpr const char* LAST_SESSION_SAVE = "session_save";
  static constexpr const char* LOGIN = "login";
  static constexpr float SESSION_THRESHOLD_TIME = 1200;

  // Listens to frames and pauses, registers the three payload fields and
  // checks the session.
  SessionManager(ICorePersistenceService* corePersistence, IAnalyticsService* analyticsService,
                 IMonoService* monoService);
  ~SessionManager();
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  int32_t GetSessionIndex() const { return sessionIndex; }
  float GetSessionDuration() const { return sessionTime; }
  float GetTotalDuration() const { return totalDuration; }

  void SessionCheck();
  void SessionSave();
  void NewSession();
  void SendLoginEvent();

  void OnUpdate();
  void OnPause(bool paused);
  // Saves the session and leaves the bridge's callbacks.
  void OnDestroy();

 private:
  void StartSession();

  IAnalyticsService* analyticsService;
  IMonoService* monoService;
  ICorePersistenceService* corePersistence;
  int32_t sessionIndex = 0;
  float sessionTime = 0;
  float totalDuration = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
