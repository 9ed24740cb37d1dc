#include "services/engagement/invites/FirebaseInviteAdapter.h"

#include <utility>

FirebaseInviteAdapter::FirebaseInviteAdapter(FirebaseAuthService* auth, ITimeService* time, std::string address)
    : authService(auth), timeService(time), databaseAddress(std::move(address)) {}
