#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameserver/ApiUser.h"

namespace gs {

// A group (a clan) as the game server's client hands it over: the metadata
// as its JSON object text, times as the server's text.
struct ApiGroup {
  std::string Id;
  std::string CreatorId;
  std::string Name;
  std::string Description;
  std::string LangTag;
  std::string Metadata;
  std::string AvatarUrl;
  bool Open = false;
  int32_t EdgeCount = 0;
  int32_t MaxCount = 0;
  std::string CreateTime;
  std::string UpdateTime;
};

// A user's place in a group: 0 super admin, 1 admin, 2 member, 3 join request.
struct ApiGroupUser {
  ApiUser User;
  int32_t State = 0;
};

struct ApiGroupUserList {
  std::vector<ApiGroupUser> GroupUsers;
  std::string Cursor;  // empty on the last page
};

struct ApiUserGroup {
  ApiGroup Group;
  int32_t State = 0;
};

struct ApiUserGroupList {
  std::vector<ApiUserGroup> UserGroups;
  std::string Cursor;
};

// A change of a group: an absent text keeps its value; the open flag is
// always sent.
struct GroupUpdate {
  std::optional<std::string> Name;
  bool Open = false;
  std::optional<std::string> Description;
  std::optional<std::string> AvatarUrl;
  std::optional<std::string> LangTag;
};

}  // namespace gs
