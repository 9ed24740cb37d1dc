#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gameserver {

// A group (clan) with what the chat's and competitions' group tables do not
// hold; the metadata is its JSON object text.
struct GroupRow {
  std::string id;
  std::string creatorId;
  std::string name;
  std::string description;
  std::string avatarUrl;
  std::string langTag;
  std::string metadata = "{}";
  bool open = true;
  int32_t maxCount = 50;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

// Membership states as the client reads them; a ban is kept but never listed.
namespace group_state {
inline constexpr int32_t kSuperAdmin = 0;
inline constexpr int32_t kAdmin = 1;
inline constexpr int32_t kMember = 2;
inline constexpr int32_t kJoinRequest = 3;
inline constexpr int32_t kBanned = 100;
}  // namespace group_state

struct GroupUserRow {
  int64_t seq = 0;
  std::string groupId;
  std::string userId;
  int32_t state = 0;
};

// Inside the caller's transaction, like the rest of the store.
class ClanStore {
 public:
  virtual ~ClanStore() = default;

  virtual std::optional<GroupRow> FindGroup(const std::string& id) = 0;
  // Names compare without case.
  virtual bool GroupNameTaken(const std::string& name, const std::string& exceptId) = 0;
  // Inserts or replaces the group and its details.
  virtual void PutGroup(const GroupRow& group) = 0;
  virtual void DeleteGroup(const std::string& id) = 0;

  virtual std::optional<int32_t> FindState(const std::string& groupId, const std::string& userId) = 0;
  // States 0 to 2 are the group's members for chat and competitions too.
  virtual void SetState(const std::string& groupId, const std::string& userId, int32_t state) = 0;
  virtual void RemoveUser(const std::string& groupId, const std::string& userId) = 0;
  // Members in states 0 to 2.
  virtual int32_t CountMembers(const std::string& groupId) = 0;
  // After `afterSeq`, in joining order, bans left out; `state` filters.
  virtual std::vector<GroupUserRow> ListUsers(const std::string& groupId, std::optional<int32_t> state,
                                              int64_t afterSeq, int limit) = 0;
  virtual std::vector<GroupUserRow> ListGroupsOf(const std::string& userId, std::optional<int32_t> state,
                                                 int64_t afterSeq, int limit) = 0;

  struct Search {
    std::optional<std::string> nameContains;  // without case
    std::optional<int32_t> maxMembers;
    std::optional<bool> open;
    bool withRoom = false;
  };
  // Groups in creation order after `afterSeq`, with their seq.
  virtual std::vector<std::pair<int64_t, GroupRow>> SearchGroups(const Search& search, int64_t afterSeq, int limit) = 0;
};

std::unique_ptr<ClanStore> OpenSqliteClanStore(sqlite3* db);

}  // namespace gameserver
