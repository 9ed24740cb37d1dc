/*
 * Turns parsed JSON into the realtime records and formats two of them for logs. The record readers
 * fetch their members through small typed getters, so malformed input shows up as empty values
 * rather than exceptions. List readers call the record reader for each element, and the channel
 * and presence-event readers share Presences.
 */
#include "platform/gameserver/RealtimeJson.h"

namespace gs {
namespace {

using Json = nlohmann::json;

// Null and non-string values give an empty string too, so a caller can't tell them from an empty
// text.
std::string Text(const Json& j, const char* field) {
  const auto found = j.find(field);
  return found != j.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Floating-point numbers don't count as integers: 2 reads as 2, but 2.0 reads as 0.
int32_t Int(const Json& j, const char* field) {
  const auto found = j.find(field);
  return found != j.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

bool Flag(const Json& j, const char* field) {
  const auto found = j.find(field);
  return found != j.end() && found->is_boolean() && found->get<bool>();
}

// Keeps "no list" apart from "an empty list": a missing or non-array field gives nullopt, while []
// gives an empty vector. An element that isn't an object still adds a default presence, so [1, {}]
// gives two.
std::optional<std::vector<UserPresence>> Presences(const Json& j, const char* field) {
  const auto found = j.find(field);
  if (found == j.end() || !found->is_array()) return std::nullopt;
  std::vector<UserPresence> out;
  for (const Json& p : *found) out.push_back(wire::ReadPresence(p));
  return out;
}

}  // namespace

namespace wire {

UserPresence ReadPresence(const Json& j) {
  if (!j.is_object()) return {};
  return {Flag(j, "persistence"), Text(j, "session_id"), Text(j, "status"), Text(j, "user_id"), Text(j, "username")};
}

Channel ReadChannel(const Json& j) {
  if (!j.is_object()) return {};
  Channel c;
  c.id = Text(j, "id");
  // Channel has no way to say that the list was absent, so both cases become an empty vector.
  c.presences = Presences(j, "presences").value_or(std::vector<UserPresence>{});
  if (const auto self = j.find("self"); self != j.end()) c.self = ReadPresence(*self);
  c.roomName = Text(j, "room_name");
  c.groupId = Text(j, "group_id");
  c.userIdOne = Text(j, "user_id_one");
  c.userIdTwo = Text(j, "user_id_two");
  return c;
}

// The values fill the struct by position and must follow the declaration order in Realtime.h.
// Swapping two texts would still compile and silently put them in the wrong fields.
ChannelMessage ReadMessage(const Json& j) {
  if (!j.is_object()) return {};
  return {Text(j, "channel_id"), Int(j, "code"),         Text(j, "content"),     Text(j, "create_time"),
          Text(j, "group_id"),   Text(j, "message_id"),  Flag(j, "persistent"),  Text(j, "room_name"),
          Text(j, "sender_id"),  Text(j, "update_time"), Text(j, "user_id_one"), Text(j, "user_id_two"),
          Text(j, "username")};
}

// The order differs from ChannelMessage: here the message id comes second and the code third, so
// the two lists can't be copied from one another.
ChannelMessageAck ReadAck(const Json& j) {
  if (!j.is_object()) return {};
  return {Text(j, "channel_id"),  Text(j, "message_id"),  Int(j, "code"),        Text(j, "username"),
          Text(j, "create_time"), Text(j, "update_time"), Flag(j, "persistent"), Text(j, "room_name"),
          Text(j, "group_id"),    Text(j, "user_id_one"), Text(j, "user_id_two")};
}

// Joins and leaves stay optional, so a handler must test each before using it.
ChannelPresenceEvent ReadPresenceEvent(const Json& j) {
  if (!j.is_object()) return {};
  return {Text(j, "channel_id"), Presences(j, "joins"),  Presences(j, "leaves"), Text(j, "room_name"),
          Text(j, "group_id"),   Text(j, "user_id_one"), Text(j, "user_id_two")};
}

Notification ReadNotification(const Json& j) {
  if (!j.is_object()) return {};
  return {Text(j, "id"),        Text(j, "subject"),     Text(j, "content"),   Int(j, "code"),
          Text(j, "sender_id"), Text(j, "create_time"), Flag(j, "persistent")};
}

// A value that isn't an object gives an empty list and cursor. Elements that aren't objects become
// default notifications instead of being skipped, so the count matches the array.
NotificationList ReadNotificationList(const Json& j) {
  NotificationList list;
  if (!j.is_object()) return list;
  if (const auto items = j.find("notifications"); items != j.end() && items->is_array())
    for (const Json& n : *items) list.notifications.push_back(ReadNotification(n));
  list.cacheableCursor = Text(j, "cacheable_cursor");
  return list;
}

// The cursors are read even if the messages are missing, so a page can be empty and still carry
// them.
ChannelMessageList ReadMessageList(const Json& j) {
  ChannelMessageList list;
  if (!j.is_object()) return list;
  if (const auto items = j.find("messages"); items != j.end() && items->is_array())
    for (const Json& m : *items) list.messages.push_back(ReadMessage(m));
  list.nextCursor = Text(j, "next_cursor");
  list.prevCursor = Text(j, "prev_cursor");
  list.cacheableCursor = Text(j, "cacheable_cursor");
  return list;
}

}  // namespace wire

// Gives the number of presences, not their names, which keeps the line short in a crowded room.
std::string ToString(const Channel& c) {
  return "Channel(id: " + c.id + ", room: " + c.roomName + ", group: " + c.groupId + ", users: " + c.userIdOne + " " +
         c.userIdTwo + ", presences: " + std::to_string(c.presences.size()) + ")";
}

// Includes the whole content, so the line is as long as the message and repeats what the user
// wrote.
std::string ToString(const ChannelMessage& m) {
  return "ChannelMessage(channel: " + m.channelId + ", id: " + m.messageId + ", code: " + std::to_string(m.code) +
         ", sender: " + m.senderId + " " + m.username + ", content: " + m.content + ", created: " + m.createTime + ")";
}

}  // namespace gs
