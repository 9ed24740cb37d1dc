#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Version.h"
#include "platform/gameserver/Realtime.h"

namespace backend::message {

// A notification's code. From 1 up the server's own kinds of mail, with a
// JSON content; 0 and below the game server's built-in notices, whose content
// is kept as raw text.
enum class MessageType : int32_t {
  TournamentEnd = 1,
  NameChanged = 10,
  AvatarChanged = 11,
  InviteAcknowledgeCreated = 20,
  SuccessfulInvite = 21,
  FriendRequestReceived = 30,
  FriendRequestAccepted = 31,
  FriendRequestRejected = 32,
  FriendRemoved = 33,
  GiftReceived = 40,
  GiftClaimed = 41,
  InGameMail = 50,
  InGameMailWithUrl = 51,
  InGameMailWithRewards = 52,
  GameServerNotification = 0,
  MessageReceived = -1,
  GameServerFriendRequestReceived = -2,
  GameServerFriendRequestAccepted = -3,
  AcceptedToGroup = -4,
  JoinGroupRequestReceived = -5,
  FriendJoinedTheGame = -6,
  SocketClosed = -7,
};

// The name of the code, or its number when it has none.
std::string ToString(MessageType type);

enum class MessagePlatform : int32_t { Android = 0, IOS = 1 };
std::string ToString(MessagePlatform platform);

// Fixed groups of types that callers filter by.
struct MessageTypes {
  static const std::vector<MessageType> Profile;
  static const std::vector<MessageType> Invite;
  static const std::vector<MessageType> Friend;
  static const std::vector<MessageType> TimeLine;
  static const std::vector<MessageType> Gift;
  static const std::vector<MessageType> InGameMail;
  static const std::vector<MessageType> General;
  static const std::vector<MessageType> GameServer;
};

// The JSON object the server sends as the content of its own kinds of mail.
struct NotificationContent {
  std::optional<std::string> Id;
  std::string ImageUrl;
  std::string Text;
  bool IsRead = false;
  bool IsClaimed = false;
  std::optional<std::string> Custom;
  std::string Raw;
  std::optional<Version> MinVersion;
  std::optional<Version> MaxVersion;
  std::optional<MessagePlatform> Platform;
  std::optional<DateTime> ReadTime;
  std::optional<DateTime> ClaimTime;
  std::optional<DateTime> LastUpdateTime;
  std::optional<DateTime> ExpireTime;

  NotificationContent() = default;
  // Reads `text`; Raw becomes the whole text. Fails on text that is not
  // such an object.
  explicit NotificationContent(const std::string& text);
  std::string ToString() const;

  static constexpr auto kFields = std::make_tuple(
      Field(&NotificationContent::Id, "id"), Field(&NotificationContent::ImageUrl, "image_url"),
      Field(&NotificationContent::Text, "text"), Field(&NotificationContent::IsRead, "is_read"),
      Field(&NotificationContent::IsClaimed, "is_claimed"), Field(&NotificationContent::Custom, "custom"),
      Field(&NotificationContent::Raw, "raw"), Field(&NotificationContent::MinVersion, "min_version"),
      Field(&NotificationContent::MaxVersion, "max_version"), Field(&NotificationContent::Platform, "platform"),
      Field(&NotificationContent::ReadTime, "read_time"), Field(&NotificationContent::ClaimTime, "claim_time"),
      Field(&NotificationContent::LastUpdateTime, "last_update_time"),
      Field(&NotificationContent::ExpireTime, "expire_time"));
};

struct MessageContent {
  // What local claims record; several mails may share one.
  std::optional<std::string> Id;
  std::string ImageUrl;
  std::string Text;
  // The game's own data; never read here.
  std::optional<std::string> Custom;
  std::string Raw;
  bool IsRead = false;
  bool IsGiftClaimed = false;

  MessageContent() = default;
  explicit MessageContent(std::string raw) : Raw(std::move(raw)) {}
  explicit MessageContent(const NotificationContent& content);
  std::string ToString() const;

  static constexpr auto kFields =
      std::make_tuple(Field(&MessageContent::Id, "id"), Field(&MessageContent::ImageUrl, "image_url"),
                      Field(&MessageContent::Text, "text"), Field(&MessageContent::Custom, "custom"),
                      Field(&MessageContent::Raw, "raw"), Field(&MessageContent::IsRead, "is_read"),
                      Field(&MessageContent::IsGiftClaimed, "is_gift_claimed"));
};

// One mail.
struct Message {
  std::string Id;
  MessageType Type = MessageType::GameServerNotification;
  MessageContent Content;
  std::string SenderId;
  std::string Subject;
  bool IsRead = false;
  // Claimed on the server.
  bool IsClaimed = false;
  std::optional<Version> MinVersion;
  std::optional<Version> MaxVersion;
  std::optional<MessagePlatform> Platform;
  DateTime CreateTime{};
  std::optional<DateTime> ReadTime;
  std::optional<DateTime> ClaimTime;
  std::optional<DateTime> LastUpdateTime;
  // Without a value the mail never expires.
  std::optional<DateTime> ExpireTime;

  Message() = default;
  // Fails on a content that is not the server's JSON, for its own kinds, or
  // a create time that is not a date-time.
  explicit Message(const gs::Notification& notification);

  // Strictly after the expiry; without `now`, UTC now by the engine's clock.
  bool IsExpired(std::optional<DateTime> now = std::nullopt) const;
  bool IsValid(const Version& appVersion, std::optional<DateTime> now = std::nullopt) const;
  bool IsRemovable(const Version& appVersion, std::optional<DateTime> now = std::nullopt) const;
  bool IsClaimable(const std::vector<std::string>& claimedContentIds) const;
  std::string ToString() const;

  static constexpr auto kFields =
      std::make_tuple(Field(&Message::Id, "id"), Field(&Message::Type, "type"), Field(&Message::Content, "content"),
                      Field(&Message::SenderId, "sender_id"), Field(&Message::Subject, "subject"),
                      Field(&Message::IsRead, "is_read"), Field(&Message::IsClaimed, "is_claimed"),
                      Field(&Message::MinVersion, "min_version"), Field(&Message::MaxVersion, "max_version"),
                      Field(&Message::Platform, "platform"), Field(&Message::CreateTime, "create_time"),
                      Field(&Message::ReadTime, "read_time"), Field(&Message::ClaimTime, "claim_time"),
                      Field(&Message::LastUpdateTime, "last_update_time"), Field(&Message::ExpireTime, "expire_time"));
};

// One page of notifications, in the server's order.
struct MessageList {
  std::string Cursor;
  std::vector<Message> Messages;

  MessageList() = default;
  explicit MessageList(const gs::NotificationList& list);

  static constexpr auto kFields =
      std::make_tuple(Field(&MessageList::Cursor, "cursor"), Field(&MessageList::Messages, "messages"));
};

struct ReadMessagesReq {
  std::vector<std::string> MessageIds;
  static constexpr auto kFields = std::make_tuple(Field(&ReadMessagesReq::MessageIds, "message_ids"));
};
struct ClaimMessagesReq {
  std::vector<std::string> MessageIds;
  static constexpr auto kFields = std::make_tuple(Field(&ClaimMessagesReq::MessageIds, "message_ids"));
};
struct DeleteMessagesReq {
  std::vector<std::string> MessageIds;
  static constexpr auto kFields = std::make_tuple(Field(&DeleteMessagesReq::MessageIds, "message_ids"));
};
struct ReceiveRandomInGameMailsReq {
  int32_t Count = 0;
  static constexpr auto kFields = std::make_tuple(Field(&ReceiveRandomInGameMailsReq::Count, "count"));
};

}  // namespace backend::message
