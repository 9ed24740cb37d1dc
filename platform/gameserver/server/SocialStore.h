#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gameserver {

// One side of a friendship: how `userId` stands towards `otherId`.
struct FriendEdgeRow {
  std::string userId;
  std::string otherId;
  int32_t state = 0;  // the client's friend states: 0 friends, 1 sent, 2 received, 3 blocked
  std::string updateTime;
  int64_t seq = 0;
};

// The players' friendships, each side its own row. The mutual friends that
// leaderboards read are kept in step.
class SocialStore {
 public:
  virtual ~SocialStore() = default;
  virtual std::optional<FriendEdgeRow> FindEdge(const std::string& userId, const std::string& otherId) = 0;
  virtual void PutEdge(const FriendEdgeRow& row) = 0;
  virtual void RemoveEdge(const std::string& userId, const std::string& otherId) = 0;
  // The user's edges after `afterSeq`, oldest first.
  virtual std::vector<FriendEdgeRow> ListEdges(const std::string& userId, int64_t afterSeq, int limit) = 0;
  virtual int64_t CountFriends(const std::string& userId) = 0;
};

std::unique_ptr<SocialStore> OpenSqliteSocialStore(sqlite3* db);

}  // namespace gameserver
