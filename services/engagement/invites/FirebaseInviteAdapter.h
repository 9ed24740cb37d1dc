#pragma once

#include <string>

#include "services/engagement/invites/IInviteAdapter.h"

class FirebaseAuthService;
class ITimeService;

// Invite records in the cloud project's realtime database. The records come
// with the cloud stand-in; until then the adapter holds nothing.
class FirebaseInviteAdapter final : public IInviteAdapter {
 public:
  FirebaseInviteAdapter(FirebaseAuthService* authService, ITimeService* timeService, std::string databaseAddress);

  const std::string& DatabaseAddress() const { return databaseAddress; }

 private:
  FirebaseAuthService* authService;
  ITimeService* timeService;
  std::string databaseAddress;
};
