#pragma once

#include "app/services/IService.h"

// Invites between players.
class IInviteService : public virtual IService {};
