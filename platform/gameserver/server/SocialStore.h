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

// One gift: the receiver's record `id`, the sender's `sentId`; times in
// nanoseconds of the server's clock, `claimedAt` 0 while unclaimed.
struct GiftRow {
  std::string id;
  std::string sentId;
  std::string groupId;
  std::string senderId;
  std::string receiverId;
  int32_t type = 0;
  std::string customData = "{}";  // JSON object text
  int64_t createdAt = 0;
  int64_t claimedAt = 0;
  int64_t coolDownEndAt = 0;
  int64_t expireAt = 0;
  bool senderRemoved = false;
  bool receiverRemoved = false;
};

// One record of a kind (invite acknowledgements, counts, claims), unique by
// its key, owned by one user; its body is JSON text.
struct SocialRecordRow {
  int64_t seq = 0;
  std::string ownerId;
  std::string key;
  std::string body;
};

// The players' friendships, each side its own row (the mutual friends that
// leaderboards read are kept in step), and their gifts.
class SocialStore {
 public:
  virtual ~SocialStore() = default;
  virtual std::optional<FriendEdgeRow> FindEdge(const std::string& userId, const std::string& otherId) = 0;
  virtual void PutEdge(const FriendEdgeRow& row) = 0;
  virtual void RemoveEdge(const std::string& userId, const std::string& otherId) = 0;
  // The user's edges after `afterSeq`, oldest first.
  virtual std::vector<FriendEdgeRow> ListEdges(const std::string& userId, int64_t afterSeq, int limit) = 0;
  virtual int64_t CountFriends(const std::string& userId) = 0;

  // A user's profile picture, as Base64 text, and when it was saved.
  struct Picture {
    std::string base64;
    std::string updateTime;
  };
  virtual void PutPicture(const std::string& ownerId, const Picture& picture) = 0;
  virtual std::optional<Picture> FindPicture(const std::string& ownerId) = 0;

  // Upserts by (kind, key); the owner and order stay those of the first put.
  virtual void PutRecord(const std::string& kind, const SocialRecordRow& row) = 0;
  virtual std::optional<SocialRecordRow> FindRecord(const std::string& kind, const std::string& key) = 0;
  // The owner's records after `afterSeq` in order (newest first from the
  // end when `newestFirst`).
  virtual std::vector<SocialRecordRow> ListRecords(const std::string& kind, const std::string& ownerId,
                                                   int64_t afterSeq, int limit, bool newestFirst = false) = 0;
  virtual void DeleteRecords(const std::string& kind, const std::string& ownerId) = 0;

  virtual void PutGift(const GiftRow& row) = 0;
  // The gifts the user still sees, as receiver or as sender, oldest first,
  // at most `limit`.
  virtual std::vector<GiftRow> GiftsOf(const std::string& userId, bool asReceiver, int limit) = 0;
  // The latest cool-down end of the sender's gifts to the receiver in the
  // group, removed ones included; 0 for none.
  virtual int64_t CoolDownEnd(const std::string& senderId, const std::string& receiverId,
                              const std::string& groupId) = 0;
};

std::unique_ptr<SocialStore> OpenSqliteSocialStore(sqlite3* db);

}  // namespace gameserver
