#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/GameServerProcess.h"

namespace backend_testing {

// One group on the server, made as the server's fixtures make it; members
// are {user id, state}. A name is made up unless `fields` has one.
inline std::string MakeGroup(testing_support::GameServerProcess& server, nlohmann::json fields,
                             const std::vector<std::pair<std::string, int>>& members) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, state] : members) list.push_back({{"user_id", id}, {"state", state}});
  fields["members"] = list;
  if (!fields.contains("name")) fields["name"] = "clan-" + testing_support::RandomHex(8);
  const nlohmann::json made =
      server.Control("POST", "/control/fixtures", {{"groups", nlohmann::json::array({fields})}});
  return made.at("groups").at(0).at("group_id").get<std::string>();
}

}  // namespace backend_testing
