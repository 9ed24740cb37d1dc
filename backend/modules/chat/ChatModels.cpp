/*
 * Turns the game-server client's chat objects into the module's own structs, copying field by
 * field so that later code does not depend on the client's types. Presence lists pass through the
 * two Presences helpers, and Channel also works out its kind while copying. The text forms use
 * WriteJson for nested data.
 */
#include "backend/modules/chat/ChatModels.h"

namespace backend::chat {
namespace {

std::vector<UserPresence> Presences(const std::vector<gs::UserPresence>& from) {
  std::vector<UserPresence> out;
  out.reserve(from.size());
  for (const gs::UserPresence& p : from) out.emplace_back(p);
  return out;
}
// Keeps "no list" apart from "empty list": nullopt stays nullopt, while an empty vector comes back
// as a present, empty one.
std::optional<std::vector<UserPresence>> Presences(const std::optional<std::vector<gs::UserPresence>>& from) {
  if (!from) return std::nullopt;
  // The dereferenced value is a plain vector, so this picks the overload above and does not
  // recurse.
  return Presences(*from);
}
// An empty text counts 0, so it adds nothing to the exclusive or.
size_t TextHash(const std::string& text) { return text.empty() ? 0 : std::hash<std::string>{}(text); }

}  // namespace

UserPresence::UserPresence(const gs::UserPresence& presence)
    : Persistence(presence.persistence),
      SessionId(presence.sessionId),
      Status(presence.status),
      UserId(presence.userId),
      Username(presence.username) {}

// Uses exactly the fields operator== compares; adding one here but not there would give equal
// presences different hashes. With only a user id set, the result is that id's hash.
size_t UserPresence::Hash() const { return TextHash(SessionId) ^ TextHash(UserId) ^ TextHash(Username); }

std::string UserPresence::ToString() const {
  return std::string("Persistence: ") + (Persistence ? "True" : "False") + "SessionId: " + SessionId +
         "Status: " + Status + "UserId: " + UserId + "Username: " + Username;
}

Channel::Channel(const gs::Channel& channel)
    : Id(channel.id),
      Presences(chat::Presences(channel.presences)),
      Self(channel.self),
      RoomName(channel.roomName),
      GroupId(channel.groupId),
      UserIdOne(channel.userIdOne),
      UserIdTwo(channel.userIdTwo) {
  // The order decides when several are set: a room name "lobby" with a group id "g1" still gives
  // Room. With neither set the result is DirectMessage, even if both user ids are empty.
  if (!RoomName.empty())
    Type = static_cast<int32_t>(gs::ChannelType::Room);
  else if (!GroupId.empty())
    Type = static_cast<int32_t>(gs::ChannelType::Group);
  else
    Type = static_cast<int32_t>(gs::ChannelType::DirectMessage);
}

ChannelMessage::ChannelMessage(const gs::ChannelMessage& m)
    : ChannelId(m.channelId),
      Code(m.code),
      Content(m.content),
      CreateTime(m.createTime),
      GroupId(m.groupId),
      MessageId(m.messageId),
      Persistent(m.persistent),
      RoomName(m.roomName),
      SenderId(m.senderId),
      UpdateTime(m.updateTime),
      UserIdOne(m.userIdOne),
      UserIdTwo(m.userIdTwo),
      Username(m.username) {}

ChannelMessageList::ChannelMessageList(const gs::ChannelMessageList& list)
    : CacheableCursor(list.cacheableCursor), NextCursor(list.nextCursor), PrevCursor(list.prevCursor) {
  // Room is reserved once and the page keeps the client's message order.
  Messages.reserve(list.messages.size());
  for (const gs::ChannelMessage& m : list.messages) Messages.emplace_back(m);
}

std::string ChannelMessageList::ToString() const {
  return "CacheableCursor: " + CacheableCursor + "Messages: " + WriteJson(Messages) + "NextCursor: " + NextCursor +
         "PrevCursor: " + PrevCursor;
}

ChannelPresenceEvent::ChannelPresenceEvent(const gs::ChannelPresenceEvent& event)
    : ChannelId(event.channelId),
      Joins(Presences(event.joins)),
      Leaves(Presences(event.leaves)),
      RoomName(event.roomName),
      GroupId(event.groupId),
      UserIdOne(event.userIdOne),
      UserIdTwo(event.userIdTwo) {}

std::string ChannelPresenceEvent::ToString() const { return WriteJson(*this); }

}  // namespace backend::chat
