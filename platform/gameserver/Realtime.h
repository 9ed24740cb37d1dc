#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the realtime socket and the listings carry; PROTOCOL.md has the wire.
namespace gs {

enum class ChannelType { Room = 1, DirectMessage = 2, Group = 3 };

// One user's presence in a chat.
struct UserPresence {
  bool persistence = false;
  std::string sessionId;  // the socket's own id, never a token
  std::string status;
  std::string userId;
  std::string username;
};

// A joined chat.
struct Channel {
  std::string id;
  std::vector<UserPresence> presences;
  UserPresence self;
  std::string roomName;
  std::string groupId;
  std::string userIdOne;
  std::string userIdTwo;
};

struct ChannelMessage {
  std::string channelId;
  int32_t code = 0;     // 0 a message, 2 a removal
  std::string content;  // JSON text
  std::string createTime;
  std::string groupId;
  std::string messageId;
  bool persistent = false;
  std::string roomName;
  std::string senderId;
  std::string updateTime;
  std::string userIdOne;
  std::string userIdTwo;
  std::string username;
};

// The server's acknowledgement of a write or a removal.
struct ChannelMessageAck {
  std::string channelId;
  std::string messageId;
  int32_t code = 0;
  std::string username;
  std::string createTime;
  std::string updateTime;
  bool persistent = false;
  std::string roomName;
  std::string groupId;
  std::string userIdOne;
  std::string userIdTwo;
};

// Who came and went; a list the server sends none of stays absent.
struct ChannelPresenceEvent {
  std::string channelId;
  std::optional<std::vector<UserPresence>> joins;
  std::optional<std::vector<UserPresence>> leaves;
  std::string roomName;
  std::string groupId;
  std::string userIdOne;
  std::string userIdTwo;
};

struct Notification {
  std::string id;
  std::string subject;
  std::string content;  // JSON text
  int32_t code = 0;
  std::string senderId;
  std::string createTime;  // ISO 8601, UTC
  bool persistent = false;
};

struct NotificationList {
  std::vector<Notification> notifications;
  std::string cacheableCursor;  // lists what came after; empty when none
};

struct ChannelMessageList {
  std::vector<ChannelMessage> messages;
  std::string nextCursor;  // empty on the last page
  std::string prevCursor;
  std::string cacheableCursor;
};

// Readable forms for log lines.
std::string ToString(const Channel& channel);
std::string ToString(const ChannelMessage& message);

}  // namespace gs
