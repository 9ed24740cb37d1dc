#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/invites/IInviteService.h"

class AppsflyerMono;
class IAnalyticsService;
class ICorePersistenceService;
class IInviteAdapter;
class IMonoService;
class ITimeService;
class IUserService;
class InviteSettings;

// Invites. Invite links and records come with the attribution and cloud
// stand-ins; until then it only initialises.
class InviteService final : public AbstractService, public IInviteService {
 public:
  InviteService(IMonoService* monoService, IUserService* userService, ICorePersistenceService* corePersistence,
                IAnalyticsService* analyticsService, AppsflyerMono* appsflyerMono, ITimeService* timeService,
                IInviteAdapter* adapter);

  void OnInit() override;
  void OnDestroy() override;

  InviteSettings* GetSettings() const { return settings; }

 private:
  IMonoService* monoService;
  IUserService* userService;
  ICorePersistenceService* corePersistence;
  IAnalyticsService* analyticsService;
  AppsflyerMono* appsflyerMono;
  ITimeService* timeService;
  InviteSettings* settings;
  IInviteAdapter* adapter;
};
