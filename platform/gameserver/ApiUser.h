#pragma once

#include <cstdint>
#include <string>

namespace gs {

// A user as the game server's client hands it over (friends, clan members):
// times as the server's text, the metadata as its JSON object text.
struct ApiUser {
  std::string AppleId;
  std::string AvatarUrl;
  std::string CreateTime;
  std::string DisplayName;
  int32_t EdgeCount = 0;
  std::string FacebookId;
  std::string FacebookInstantGameId;
  std::string GamecenterId;
  std::string GoogleId;
  std::string Id;
  std::string LangTag;
  std::string Location;
  std::string Metadata;
  bool Online = false;
  std::string SteamId;
  std::string Timezone;
  std::string UpdateTime;
  std::string Username;
};

}  // namespace gs
