#include "services/engagement/invites/InviteService.h"

#include "framework/utils/Dbg.h"
#include "services/engagement/invites/InviteSettings.h"

InviteService::InviteService(IMonoService* mono, IUserService* user, ICorePersistenceService* persistence,
                             IAnalyticsService* analytics, AppsflyerMono* attributionHost, ITimeService* time,
                             IInviteAdapter* inviteAdapter)
    : monoService(mono),
      userService(user),
      corePersistence(persistence),
      analyticsService(analytics),
      appsflyerMono(attributionHost),
      timeService(time),
      settings(InviteSettings::Instance()),
      adapter(inviteAdapter) {
  if (!settings) Dbg::LogError("Could not find Velk Invite Settings at Resources/VelkInviteSettings");
}

void InviteService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void InviteService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
