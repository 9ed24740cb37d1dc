#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/engagement/notifications/INotificationHandler.h"

class Contexts;
class ILocalizationService;
class IMonoService;
class INotification;
class ITimeService;

// Decides the game's local notifications: none while the game runs; the
// whole schedule afresh, from the current game state, when it goes to the
// background or quits. Each notification says when something will be ready:
// the board full, golden bushes regrown, an event starting or ending,
// boosters recharged, offers and crates, and the configured reminders.
class NotificationHandlerService final : public AbstractService, public INotificationHandler {
 public:
  // Without a time service of its own it reads the game services' one.
  NotificationHandlerService(INotification* notificationService, IMonoService* monoService,
                             ILocalizationService* localizationService, ITimeService* timeService = nullptr);

  // Listens to pause and quit, then clears every notification.
  void OnInit() override;
  // Stops listening, so no callback reaches a destroyed service.
  void OnDestroy() override;

  void OnPause(bool paused);
  void OnAppQuit();
  void SetNotifications() { SetTimedNotifications(); }
  // Sends the schedule. An entry whose configuration is missing is skipped
  // with one warning naming it; the others are still sent.
  void SetTimedNotifications();
  // Asks the operating system for the notification permission.
  void RequestNotifications() override;

  // Seconds until the current board is full: the board's own spawning, and
  // in the main world the workers' planting.
  static float BoardFullSeconds(Contexts& contexts);

 private:
  // The pause's and the quit's clearing and sending, written to the file once.
  notifications::LocalNotifications::Batch WriteOnce();
  void ClearAll();
  // Sends at the universal time `at`, handed over in local time.
  void Send(const std::string& title, const std::string& body, DateTime at);
  void SendTerms(const std::string& titleTerm, const std::string& bodyTerm, DateTime at);
  std::string Translate(const std::string& term);

  void SendReminders(Contexts& contexts, DateTime now);
  void SendWorld(Contexts& contexts, DateTime now);
  void SendBoardFull(Contexts& contexts, DateTime now, bool mainWorld, bool persist);
  void SendGoldenBushes(Contexts& contexts, DateTime now, bool mainWorld, bool persist);
  void SendEventWorlds(Contexts& contexts, DateTime now, const std::string& currentWorld);
  void SendStoredDates(Contexts& contexts, DateTime now, const std::string& worldId, bool mainWorld);
  void SendLiveEvents(Contexts& contexts);
  void SendBoosters(Contexts& contexts, DateTime now);
  void SendPremiumLand(Contexts& contexts, DateTime now);
  void SendPirateOffer(Contexts& contexts, DateTime now);
  void SendPremiumSea(Contexts& contexts, DateTime now);

  INotification* notificationService;
  IMonoService* monoService;
  ILocalizationService* localizationService;
  ITimeService* timeService;
};
