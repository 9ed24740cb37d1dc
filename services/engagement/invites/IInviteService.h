#pragma once

#include "framework/services/IService.h"

// Invites between players.
class IInviteService : public virtual IService {};
