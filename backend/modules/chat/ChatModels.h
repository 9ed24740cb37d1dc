/*
 * Plain data structs for chat, filled from the client's objects or from one another, each with a
 * kFields table that ties its members to JSON keys. Data flows from gs:: types through the
 * explicit constructors into these structs, and a ChannelMessage can be narrowed further into a
 * RemoveChannelMessage. A new member therefore needs a row in kFields and, where there is a
 * converting constructor, a copy there too.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/JsonModel.h"
#include "platform/gameserver/Realtime.h"

namespace backend::chat {

// One user's presence in a chat. Equal, and hashed alike, by session id,
// user id and user name; the persistence flag and the status do not count.
struct UserPresence {
  bool Persistence = false;
  std::string SessionId;
  std::string Status;
  std::string UserId;
  std::string Username;

  UserPresence() = default;
  explicit UserPresence(const gs::UserPresence& presence);
  // Two presences of the same user and session stay equal when only the status changes, so
  // comparing them does not reveal a status update.
  bool operator==(const UserPresence& other) const {
    return SessionId == other.SessionId && UserId == other.UserId && Username == other.Username;
  }
  size_t Hash() const;
  std::string ToString() const;

  // The strings are the JSON names and stand apart from the C++ names, so a member can be renamed
  // without changing the data format.
  static constexpr auto kFields =
      std::make_tuple(Field(&UserPresence::Persistence, "persistence"), Field(&UserPresence::SessionId, "session_id"),
                      Field(&UserPresence::Status, "status"), Field(&UserPresence::UserId, "user_id"),
                      Field(&UserPresence::Username, "username"));
};

// A joined chat; its kind is the client's: 1 room, 2 direct, 3 group.
struct Channel {
  std::string Id;
  std::vector<UserPresence> Presences;
  UserPresence Self;
  std::string RoomName;
  std::string GroupId;
  std::string UserIdOne;
  std::string UserIdTwo;
  // 0 is none of the three kinds and marks a default-constructed Channel; the converting
  // constructor always replaces it.
  int32_t Type = 0;

  Channel() = default;
  // A room when it has a room name, else a group chat when it has a group
  // id, else a direct chat.
  explicit Channel(const gs::Channel& channel);

  // The kind is written as "channel_type", not "type", and the value is the plain number.
  static constexpr auto kFields =
      std::make_tuple(Field(&Channel::Id, "id"), Field(&Channel::Presences, "presences"), Field(&Channel::Self, "self"),
                      Field(&Channel::RoomName, "room_name"), Field(&Channel::GroupId, "group_id"),
                      Field(&Channel::UserIdOne, "user_id_one"), Field(&Channel::UserIdTwo, "user_id_two"),
                      Field(&Channel::Type, "channel_type"));
};

struct ChannelMessage {
  std::string ChannelId;
  // Held as a plain number rather than a ChannelMessageType, so a code the enum does not list,
  // such as 7, is still carried through unchanged.
  int32_t Code = 0;
  // JSON text; {"message": ...} for what this game sends.
  std::string Content;
  std::string CreateTime;  // as the server gives it
  std::string GroupId;
  std::string MessageId;
  bool Persistent = false;
  std::string RoomName;
  std::string SenderId;
  // Kept as text like CreateTime; nothing here parses it, so comparing times needs a conversion
  // first.
  std::string UpdateTime;
  std::string UserIdOne;
  std::string UserIdTwo;
  std::string Username;

  ChannelMessage() = default;
  explicit ChannelMessage(const gs::ChannelMessage& message);

  static constexpr auto kFields =
      std::make_tuple(Field(&ChannelMessage::ChannelId, "channel_id"), Field(&ChannelMessage::Code, "code"),
                      Field(&ChannelMessage::Content, "content"), Field(&ChannelMessage::CreateTime, "create_time"),
                      Field(&ChannelMessage::GroupId, "group_id"), Field(&ChannelMessage::MessageId, "message_id"),
                      Field(&ChannelMessage::Persistent, "persistent"), Field(&ChannelMessage::RoomName, "room_name"),
                      Field(&ChannelMessage::SenderId, "sender_id"), Field(&ChannelMessage::UpdateTime, "update_time"),
                      Field(&ChannelMessage::UserIdOne, "user_id_one"),
                      Field(&ChannelMessage::UserIdTwo, "user_id_two"), Field(&ChannelMessage::Username, "username"));
};

// One page of a chat's history.
struct ChannelMessageList {
  // The three cursors are copied from the client unchanged and are treated as opaque text here.
  std::string CacheableCursor;
  std::vector<ChannelMessage> Messages;
  std::string NextCursor;
  std::string PrevCursor;

  ChannelMessageList() = default;
  explicit ChannelMessageList(const gs::ChannelMessageList& list);
  std::string ToString() const;

  static constexpr auto kFields = std::make_tuple(
      Field(&ChannelMessageList::CacheableCursor, "cacheable_cursor"), Field(&ChannelMessageList::Messages, "messages"),
      Field(&ChannelMessageList::NextCursor, "next_cursor"), Field(&ChannelMessageList::PrevCursor, "prev_cursor"));
};

// Who came into and left a joined chat; a list the client gives none of
// stays absent.
struct ChannelPresenceEvent {
  std::string ChannelId;
  // Test for a value before reading: nullopt means the client gave no list, while an empty vector
  // means it gave one with nobody in it.
  std::optional<std::vector<UserPresence>> Joins;
  std::optional<std::vector<UserPresence>> Leaves;
  std::string RoomName;
  std::string GroupId;
  std::string UserIdOne;
  std::string UserIdTwo;

  ChannelPresenceEvent() = default;
  explicit ChannelPresenceEvent(const gs::ChannelPresenceEvent& event);
  std::string ToString() const;

  static constexpr auto kFields = std::make_tuple(
      Field(&ChannelPresenceEvent::ChannelId, "channel_id"), Field(&ChannelPresenceEvent::Joins, "joins"),
      Field(&ChannelPresenceEvent::Leaves, "leaves"), Field(&ChannelPresenceEvent::RoomName, "room_name"),
      Field(&ChannelPresenceEvent::GroupId, "group_id"), Field(&ChannelPresenceEvent::UserIdOne, "user_id_one"),
      Field(&ChannelPresenceEvent::UserIdTwo, "user_id_two"));
};

// Identifies a message to be removed together with its sender. It keeps only these three values of
// a ChannelMessage, so the content is not carried along.
struct RemoveChannelMessage {
  std::string MessageId;
  std::string SenderId;
  std::string SenderUsername;

  RemoveChannelMessage() = default;
  // SenderUsername is taken from the message's Username, the one member whose name differs between
  // the two structs.
  explicit RemoveChannelMessage(const ChannelMessage& message)
      : MessageId(message.MessageId), SenderId(message.SenderId), SenderUsername(message.Username) {}

  static constexpr auto kFields = std::make_tuple(Field(&RemoveChannelMessage::MessageId, "message_id"),
                                                  Field(&RemoveChannelMessage::SenderId, "sender_id"),
                                                  Field(&RemoveChannelMessage::SenderUsername, "sender_username"));
};

// Wraps the entries in an object under a single key, so several messages fit in one request.
struct RemoveChannelMessagesReq {
  std::vector<RemoveChannelMessage> RemoveChannelMessages;
  static constexpr auto kFields =
      std::make_tuple(Field(&RemoveChannelMessagesReq::RemoveChannelMessages, "remove_channel_messages"));
};

// The codes of chat messages; neither module reads them.
enum class ChannelMessageType : int32_t {
  // Also the default of ChannelMessage::Code, so a message whose code was never set reads as an
  // ordinary chat message.
  ChatMessage = 0,
  // All the special kinds are negative: -1 and -2 concern an existing message, and -3 to -9 report
  // changes in a group's membership or ranks.
  ChatUpdate = -1,
  ChatRemove = -2,
  JoinedGroup = -3,
  AddedToGroup = -4,
  LeftGroup = -5,
  KickedFromGroup = -6,
  PromotedInGroup = -7,
  BannedInGroup = -8,
  DemotedInGroup = -9,
};

}  // namespace backend::chat

// Lets UserPresence be a key in std::unordered_set and std::unordered_map without naming a hasher.
// It forwards to Hash, which matches operator== as those containers require, and it must be
// visible wherever such a container is used.
template <>
struct std::hash<backend::chat::UserPresence> {
  size_t operator()(const backend::chat::UserPresence& presence) const { return presence.Hash(); }
};
