#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gameserver/ApiUser.h"

namespace gs {

// One edge of the session user's friend list as the client hands it over:
// the state as the server's number, its update time as the server's text.
struct ApiFriend {
  int32_t State = 0;
  std::string UpdateTime;
  ApiUser User;
};

}  // namespace gs
