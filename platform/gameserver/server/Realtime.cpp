/*
 * Runs the realtime sockets: chat channels with presence, chat messages, and pushed notifications.
 * Accept hands the socket layer three handlers, which lead to Opened, Received and Closed in the
 * shared Impl. A received frame is dispatched by its "op", answered with the same "cid", and may
 * be broadcast to the channel's other members. Connection state lives in memory under one mutex,
 * while the store has its own, borrowed from the owner. Methods here take the two one after the
 * other, not nested.
 */
#include "platform/gameserver/server/Realtime.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "platform/gameserver/server/Secrets.h"

namespace gameserver {
namespace {

using Json = nlohmann::json;

// A socket call refused: the error frame's status and message.
struct CallError {
  int status;
  std::string message;
};

// The values of a join frame's "type", which Resolve turns into a channel.
constexpr int kRoom = 1;
constexpr int kDirect = 2;
constexpr int kGroup = 3;
// The "code" of a channel message: clients tell a new message from a removal by it.
constexpr int kChatMessage = 0;
constexpr int kChatRemove = 2;

// Returns a reference into `body`, or to a static empty text when the field is missing or not a
// text. The result must not outlive `body`, so a temporary must not be passed and its result kept.
const std::string& Text(const Json& body, const char* field) {
  static const std::string kEmpty;
  const auto found = body.find(field);
  return found != body.end() && found->is_string() ? found->get_ref<const std::string&>() : kEmpty;
}

// Rejects control bytes but lets bytes from 0x80 up through, so UTF-8 names pass. The unsigned
// char matters: as negative chars those bytes would compare below 0x20. An empty text passes.
bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

// `persistent` comes from the caller because the row itself does not say whether it was stored.
Json MessageJson(const MessageRow& m, bool persistent) {
  return Json{{"channel_id", m.channelId},  {"code", m.code},
              {"content", m.content},       {"create_time", m.createTime},
              {"group_id", m.groupId},      {"message_id", m.id},
              {"persistent", persistent},   {"room_name", m.roomName},
              {"sender_id", m.senderId},    {"update_time", m.updateTime},
              {"user_id_one", m.userIdOne}, {"user_id_two", m.userIdTwo},
              {"username", m.username}};
}

Json NotificationJson(const NotificationRow& n) {
  return Json{{"id", n.id},        {"subject", n.subject},    {"content", n.content},
              {"code", n.code},    {"sender_id", n.senderId}, {"create_time", n.createTime},
              {"persistent", true}};
}

// Holds the state behind Realtime. It is shared so that a handler already running keeps it alive
// while Realtime itself is destroyed.
struct Realtime::Impl : std::enable_shared_from_this<Realtime::Impl> {
  struct Presence {
    std::string userId;
    std::string sessionId;
    std::string username;
    // Decides whether messages sent from this socket to this channel are stored or just broadcast.
    bool persistence = false;
    std::string status;
    // A hidden member receives broadcasts, but its joining and leaving are not announced and
    // others do not see it in the list.
    bool hidden = false;

    Json ToJson() const {
      return Json{{"persistence", persistence},
                  {"session_id", sessionId},
                  {"status", status},
                  {"user_id", userId},
                  {"username", username}};
    }
  };

  struct Socket {
    std::string id;  // the presences' session id: never the token or its hash
    // The key in bySession: a new socket with the same key replaces the old one there.
    std::string sessionKey;
    std::string userId;
    std::string username;
    bool appearOnline = false;
    // Null until Opened runs and again after Closed or Stop, so test it under the lock before
    // sending.
    std::shared_ptr<local_services::SocketPeer> peer;
    // The ids of the joined channels, the counterpart of Channel::present. Both sides must change
    // together, or LeaveAll misses a channel.
    std::set<std::string> channels;
  };

  // Kept only while somebody is in it: Join creates it and LeaveLocked erases it with its last
  // member.
  struct Channel {
    std::string id;
    std::string roomName;
    std::string groupId;
    std::string userIdOne;
    std::string userIdTwo;
    std::map<std::string, Presence> present;  // by socket id

    // Adds the fields that say which channel an event belongs to, and keeps what `out` already
    // holds.
    Json Identity(Json out) const {
      out["channel_id"] = id;
      out["room_name"] = roomName;
      out["group_id"] = groupId;
      out["user_id_one"] = userIdOne;
      out["user_id_two"] = userIdTwo;
      return out;
    }
  };

  Store& store;
  // Shared with the owner of the store. Do not take it while holding `mutex`: a caller that holds
  // this one and calls Push would then wait in the opposite order.
  std::mutex& storeMutex;
  std::function<int64_t()> now;
  LogLine log;

  // Guards `stopped`, the three maps, and each socket's peer and channel set. It is not recursive,
  // so a method that holds it must not call one that takes it.
  mutable std::mutex mutex;
  bool stopped = false;
  // The current socket of each session, used for pushes and the open count.
  std::map<std::string, std::shared_ptr<Socket>> bySession;
  // Sockets by their own id, including a replaced one until its close arrives. Broadcast finds
  // peers here.
  std::map<std::string, std::shared_ptr<Socket>> byId;
  std::map<std::string, Channel> channels;
  std::atomic<int64_t> opened{0};
  // Milliseconds to hold back the next reply; Received takes the value and sets it back to 0.
  std::atomic<int64_t> nextAckDelayMs{0};

  Impl(Store& s, std::mutex& m, std::function<int64_t()> clock, LogLine logLine)
      : store(s), storeMutex(m), now(std::move(clock)), log(std::move(logLine)) {}

  // --- sockets --------------------------------------------------------------

  void Opened(const std::shared_ptr<Socket>& socket, std::shared_ptr<local_services::SocketPeer> peer) {
    std::shared_ptr<Socket> replaced;
    {
      std::lock_guard lock(mutex);
      socket->peer = std::move(peer);
      // A connection that finishes opening after Stop is closed without being registered, so the
      // cleared maps stay empty.
      if (stopped) {
        socket->peer->Close("the server is stopping");
        return;
      }
      const auto old = bySession.find(socket->sessionKey);
      if (old != bySession.end()) replaced = old->second;
      bySession[socket->sessionKey] = socket;
      byId[socket->id] = socket;
      // The old socket leaves its channels now rather than when its close arrives, so other
      // members do not see the session there twice.
      if (replaced) LeaveAll(*replaced);
    }
    if (replaced) replaced->peer->Close("replaced by a newer connection of the same session");
    log("socket opened");
  }

  void Closed(const std::shared_ptr<Socket>& socket, const std::string& reason) {
    {
      std::lock_guard lock(mutex);
      LeaveAll(*socket);
      const auto current = bySession.find(socket->sessionKey);
      // Erases the entry only if it is still this socket. When B has replaced A under one key, A's
      // late close must not remove B.
      if (current != bySession.end() && current->second == socket) bySession.erase(current);
      byId.erase(socket->id);
      // Ends the cycle in which the handlers hold the socket and the socket holds its peer.
      socket->peer.reset();
    }
    log("socket closed: " + reason);
  }

  // Under the lock: the socket leaves every channel, and the others hear it.
  void LeaveAll(Socket& socket) {
    // LeaveLocked does not touch socket.channels, so this loop may run over the set; it is cleared
    // afterwards.
    for (const std::string& channelId : socket.channels) LeaveLocked(socket, channelId);
    socket.channels.clear();
  }

  // Takes the socket out of the channel's side only; the caller updates socket.channels. An
  // unknown channel or an absent socket is ignored.
  void LeaveLocked(const Socket& socket, const std::string& channelId) {
    const auto found = channels.find(channelId);
    if (found == channels.end()) return;
    Channel& channel = found->second;
    const auto presence = channel.present.find(socket.id);
    if (presence == channel.present.end()) return;
    // Copied because the erase below destroys the entry, and the leave frame still needs it.
    const Presence left = presence->second;
    channel.present.erase(presence);
    if (!left.hidden) Broadcast(channel, PresenceFrame(channel, {}, {left}), socket.id);
    // Comes last: erasing the channel ends the life of `channel`, which the broadcast above still
    // uses.
    if (channel.present.empty()) channels.erase(found);
  }

  Json PresenceFrame(const Channel& channel, const std::vector<Presence>& joins, const std::vector<Presence>& leaves) {
    Json event = channel.Identity(Json::object());
    // An empty list is left out of the frame altogether, not sent as an empty array.
    if (!joins.empty()) {
      event["joins"] = Json::array();
      for (const Presence& p : joins) event["joins"].push_back(p.ToJson());
    }
    if (!leaves.empty()) {
      event["leaves"] = Json::array();
      for (const Presence& p : leaves) event["leaves"].push_back(p.ToJson());
    }
    return Json{{"op", "channel_presence"}, {"channel_presence", std::move(event)}};
  }

  // Under the lock: to every socket in the channel but `except`.
  int Broadcast(const Channel& channel, const Json& frame, const std::string& except = {}) {
    // Serialised once, and the same text is sent to each member.
    const std::string text = frame.dump();
    int sent = 0;
    for (const auto& [socketId, presence] : channel.present) {
      if (socketId == except) continue;
      const auto socket = byId.find(socketId);
      // A member without a live peer is skipped and not counted in the result.
      if (socket == byId.end() || !socket->second->peer) continue;
      socket->second->peer->Send(text);
      ++sent;
    }
    return sent;
  }

  // `work` in one transaction of its own: a throw rolls it back.
  void InStore(const std::function<void()>& work) {
    // The store lock is held from Begin to Commit or Rollback, so other work that takes this lock
    // cannot land inside the transaction.
    std::lock_guard lock(storeMutex);
    store.Begin();
    try {
      work();
      store.Commit();
    } catch (...) {
      store.Rollback();
      // Rethrows the same exception, so a CallError thrown by `work` still reaches Received with
      // its status.
      throw;
    }
  }

  // --- frames ---------------------------------------------------------------

  void Received(const std::shared_ptr<Socket>& socket, const std::string& text) {
    const Json frame = Json::parse(text, nullptr, false);
    const auto cid = frame.is_object() ? frame.find("cid") : frame.end();
    // Without a "cid" no reply could be matched to the request, so the socket is closed instead of
    // being sent an error.
    if (!frame.is_object() || cid == frame.end() || !cid->is_number_integer()) {
      std::lock_guard lock(mutex);
      if (socket->peer) socket->peer->Close("a frame that is not a JSON object with a \"cid\"");
      return;
    }
    Json reply;
    try {
      // Runs without the lock; each operation takes the locks it needs. A refusal arrives as an
      // exception and becomes an error frame.
      reply = Call(*socket, Text(frame, "op"), frame);
    } catch (const CallError& e) {
      reply = Json{{"op", "error"}, {"error", {{"status", e.status}, {"message", e.message}}}};
    } catch (const std::exception& e) {
      // The details go to the log, and the client learns just that the call failed.
      log("socket call failed inside: " + std::string(e.what()));
      reply = Json{{"op", "error"}, {"error", {{"status", 500}, {"message", "internal error"}}}};
    }
    // Added to successes and errors alike, since the client pairs replies with requests by it.
    reply["cid"] = *cid;
    // exchange lets one reply take the delay. After DelayNextAck(500) the next reply on any socket
    // waits 500 ms and the one after it does not. The sleep comes before the lock, so other
    // sockets go on working.
    if (const int64_t delay = nextAckDelayMs.exchange(0); delay > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    std::lock_guard lock(mutex);
    // The peer may have gone while the call ran; the reply is then dropped.
    if (socket->peer) socket->peer->Send(reply.dump());
  }

  // A missing "op" arrives as an empty text and ends in the same refusal as an unknown one.
  Json Call(Socket& socket, const std::string& op, const Json& frame) {
    if (op == "channel_join") return Join(socket, frame);
    if (op == "channel_leave") return Leave(socket, frame);
    if (op == "channel_message_send") return Write(socket, frame);
    if (op == "channel_message_remove") return Remove(socket, frame);
    throw CallError{400, "no socket operation \"" + op + "\""};
  }

  // Where a join leads, checked against the store.
  Channel Resolve(const Socket& socket, int kind, const std::string& target) {
    // Builds a channel that is not registered yet; Join does that. It holds the store lock but not
    // `mutex`.
    Channel channel;
    if (target.empty() || target.size() > 128 || !Printable(target))
      throw CallError{400, "a chat target of 1 to 128 printable characters is needed"};
    std::lock_guard lock(storeMutex);
    if (kind == kRoom) {
      channel.id = "room." + target;
      channel.roomName = target;
    } else if (kind == kDirect) {
      if (target == socket.userId) throw CallError{400, "a direct chat needs another user"};
      if (!store.FindUser(target)) throw CallError{404, "no such user"};
      // Sorting the two ids gives both users the same channel: "a" calling "b" and "b" calling "a"
      // both get "direct.a.b".
      channel.userIdOne = std::min(target, socket.userId);
      channel.userIdTwo = std::max(target, socket.userId);
      channel.id = "direct." + channel.userIdOne + "." + channel.userIdTwo;
    } else if (kind == kGroup) {
      if (!store.GroupExists(target)) throw CallError{404, "no such group"};
      if (!store.IsGroupMember(target, socket.userId))
        throw CallError{403, "only the group's members may join its chat"};
      channel.id = "group." + target;
      channel.groupId = target;
    } else {
      throw CallError{400, "a chat kind is 1 (room), 2 (direct) or 3 (group)"};
    }
    return channel;
  }

  Json Join(Socket& socket, const Json& frame) {
    // A missing type becomes 0, which Resolve refuses as no known kind.
    const int kind = frame.value("type", 0);
    // Resolved before `mutex` is taken, because it locks the store.
    Channel wanted = Resolve(socket, kind, Text(frame, "target"));
    // Unless the frame says otherwise, messages are stored and the member is visible.
    Presence self{socket.userId,
                  socket.id,
                  socket.username,
                  frame.value("persistence", true),
                  socket.appearOnline ? "online" : "",
                  frame.value("hidden", false)};
    std::lock_guard lock(mutex);
    // If the channel exists, it is kept with its members and the freshly resolved one is not used.
    auto [at, made] = channels.try_emplace(wanted.id, std::move(wanted));
    Channel& channel = at->second;
    // Joining again replaces the presence, and with it the persistence and hidden choices, but is
    // not announced a second time.
    const bool already = channel.present.count(socket.id) > 0;
    channel.present[socket.id] = self;
    socket.channels.insert(channel.id);
    if (!already && !self.hidden) Broadcast(channel, PresenceFrame(channel, {self}, {}), socket.id);
    Json presences = Json::array();
    // Hidden members are left out, except that the socket still finds itself in the list.
    for (const auto& [id, p] : channel.present)
      if (!p.hidden || id == socket.id) presences.push_back(p.ToJson());
    Json out{{"id", channel.id},
             {"presences", std::move(presences)},
             {"self", self.ToJson()},
             {"room_name", channel.roomName},
             {"group_id", channel.groupId},
             {"user_id_one", channel.userIdOne},
             {"user_id_two", channel.userIdTwo}};
    return Json{{"op", "channel"}, {"channel", std::move(out)}};
  }

  // Under the lock: the channel the socket has joined, or the refusal.
  Channel& Joined(const Socket& socket, const std::string& channelId) {
    // The reference points into `channels`: use it only while the lock is held and not after
    // LeaveLocked, which may erase the channel.
    const auto found = channels.find(channelId);
    if (found == channels.end() || found->second.present.count(socket.id) == 0)
      throw CallError{403, "the channel has not been joined on this socket"};
    return found->second;
  }

  Json Leave(Socket& socket, const Json& frame) {
    const std::string& channelId = Text(frame, "channel_id");
    std::lock_guard lock(mutex);
    // Called for its refusal alone: LeaveLocked would silently accept a channel that was not
    // joined.
    Joined(socket, channelId);
    LeaveLocked(socket, channelId);
    // channelId refers into the frame, not into this set, so it stays valid through both erasures.
    socket.channels.erase(channelId);
    return Json{{"op", "done"}};
  }

  Json Write(Socket& socket, const Json& frame) {
    // Works in three steps: copy what is needed under `mutex`, store the message without it, then
    // take it again to broadcast.
    const std::string& channelId = Text(frame, "channel_id");
    const std::string& content = Text(frame, "content");
    // The content is a text that must itself parse to a JSON object: "{}" passes, while "[]" or
    // "hello" is refused.
    if (!Json::parse(content, nullptr, false).is_object())
      throw CallError{400, "a message's content is a JSON object as text"};
    MessageRow row;
    bool persistent = false;
    {
      std::lock_guard lock(mutex);
      const Channel& channel = Joined(socket, channelId);
      // The choice made when joining applies, not a field of the message frame.
      persistent = channel.present.at(socket.id).persistence;
      row = MessageRow{0,
                       NewToken().substr(0, 32),
                       channel.id,
                       kChatMessage,
                       socket.userId,
                       socket.username,
                       content,
                       IsoTime(now()),
                       IsoTime(now()),
                       channel.roomName,
                       channel.groupId,
                       channel.userIdOne,
                       channel.userIdTwo};
    }
    // Stored before anybody hears of it. If the store throws, the message is neither broadcast nor
    // acknowledged as sent.
    if (persistent) InStore([&] { store.AddMessage(row); });
    std::lock_guard lock(mutex);
    // Looked up again because the lock was released and the channel may have emptied since. The
    // sender is not excepted, so it gets its own message ahead of the acknowledgement.
    const auto channel = channels.find(channelId);
    if (channel != channels.end())
      Broadcast(channel->second, Json{{"op", "channel_message"}, {"channel_message", MessageJson(row, persistent)}});
    return Ack(row, persistent);
  }

  // Carries neither the content nor the sender's id; the caller sent both.
  static Json Ack(const MessageRow& row, bool persistent) {
    return Json{{"op", "message_ack"},
                {"ack",
                 {{"channel_id", row.channelId},
                  {"message_id", row.id},
                  {"code", row.code},
                  {"username", row.username},
                  {"create_time", row.createTime},
                  {"update_time", row.updateTime},
                  {"persistent", persistent},
                  {"room_name", row.roomName},
                  {"group_id", row.groupId},
                  {"user_id_one", row.userIdOne},
                  {"user_id_two", row.userIdTwo}}}};
  }

  Json Remove(Socket& socket, const Json& frame) {
    const std::string& channelId = Text(frame, "channel_id");
    const std::string& messageId = Text(frame, "message_id");
    {
      std::lock_guard lock(mutex);
      // Just the membership check; its lock is released before the store's is taken.
      Joined(socket, channelId);
    }
    MessageRow removed;
    // Finding, checking the sender and removing share one transaction. A refusal thrown inside
    // rolls it back and reaches the client as an error frame. A message sent without persistence
    // was not stored, so it gives 404.
    InStore([&] {
      const std::optional<MessageRow> found = store.FindMessage(channelId, messageId);
      if (!found) throw CallError{404, "no such message in the channel"};
      if (found->senderId != socket.userId) throw CallError{403, "only its sender may remove a message"};
      store.RemoveMessage(messageId);
      removed = *found;
    });
    // These changes are made to the copy for the broadcast, after the row is gone from the store.
    // The ids and create_time stay, so clients can find the message they must drop.
    removed.code = kChatRemove;
    removed.content = "{}";
    removed.updateTime = IsoTime(now());
    std::lock_guard lock(mutex);
    const auto channel = channels.find(channelId);
    if (channel != channels.end())
      Broadcast(channel->second, Json{{"op", "channel_message"}, {"channel_message", MessageJson(removed, true)}});
    return Ack(removed, true);
  }
};

Realtime::Realtime(Store& store, std::mutex& storeMutex, std::function<int64_t()> now, LogLine log)
    : impl_(std::make_shared<Impl>(store, storeMutex, std::move(now), std::move(log))) {}

// Closes what is still open; a Stop called earlier leaves nothing more to do here.
Realtime::~Realtime() { Stop(); }

local_services::SocketAccept Realtime::Accept(const std::string& sessionKey, const std::string& userId,
                                              const std::string& username, bool appearOnline) {
  // The socket is not in the maps yet. That happens in Opened, once there is a peer to send to.
  auto socket = std::make_shared<Impl::Socket>();
  socket->id = NewToken().substr(0, 32);
  socket->sessionKey = sessionKey;
  socket->userId = userId;
  socket->username = username;
  socket->appearOnline = appearOnline;
  // Counted here, before the upgrade's answer leaves, so a client that has
  // its answer finds itself counted.
  ++impl_->opened;
  local_services::SocketAccept accept;
  // The handlers may outlive Realtime. With a weak pointer they do nothing once Impl is gone, and
  // do not keep it alive themselves.
  std::weak_ptr<Impl> weak = impl_;
  accept.opened = [weak, socket](std::shared_ptr<local_services::SocketPeer> peer) {
    if (auto impl = weak.lock()) impl->Opened(socket, std::move(peer));
  };
  accept.received = [weak, socket](const std::string& text) {
    if (auto impl = weak.lock()) impl->Received(socket, text);
  };
  accept.closed = [weak, socket](const std::string& reason) {
    if (auto impl = weak.lock()) impl->Closed(socket, reason);
  };
  return accept;
}

void Realtime::Push(const std::vector<NotificationRow>& rows) {
  std::lock_guard lock(impl_->mutex);
  // One frame per notification, in the order of `rows`. Nothing is queued here for a user without
  // an open socket.
  for (const NotificationRow& n : rows) {
    const Json frame{{"op", "notifications"},
                     {"notifications", Json::array({{{"id", n.id},
                                                     {"subject", n.subject},
                                                     {"content", n.content},
                                                     {"code", n.code},
                                                     {"sender_id", n.senderId},
                                                     {"create_time", n.createTime},
                                                     {"persistent", true}}})}};
    const std::string text = frame.dump();
    // Goes to each of the user's sessions. A replaced socket is no longer in bySession and gets
    // nothing.
    for (const auto& [key, socket] : impl_->bySession)
      if (socket->userId == n.userId && socket->peer) socket->peer->Send(text);
  }
}

int Realtime::CloseUser(const std::string& userId, const std::string& reason) {
  std::lock_guard lock(impl_->mutex);
  int closed = 0;
  for (const auto& [key, socket] : impl_->bySession)
    if (socket->userId == userId && socket->peer) {
      // Asks for the close and leaves the maps alone; Closed tidies them later. Closed takes this
      // same lock, so the peer must not run its closed handler inside this call.
      socket->peer->Close(reason);
      ++closed;
    }
  return closed;
}

// A later call overrides an unused delay, and zero or less cancels it.
void Realtime::DelayNextAck(int64_t milliseconds) { impl_->nextAckDelayMs = milliseconds; }

// Sends a made-up presence event without changing who is in the channel. Returns how many sockets
// it was sent to, 0 if nobody has the channel open.
int Realtime::InjectPresence(const nlohmann::json& event) {
  std::lock_guard lock(impl_->mutex);
  const auto channel = impl_->channels.find(Text(event, "channel_id"));
  if (channel == impl_->channels.end()) return 0;
  Json body = channel->second.Identity(Json::object());
  // The lists are passed on as given, but the channel's fields come from the real channel rather
  // than from `event`.
  for (const char* list : {"joins", "leaves"})
    if (event.contains(list)) body[list] = event.at(list);
  return impl_->Broadcast(channel->second, Json{{"op", "channel_presence"}, {"channel_presence", std::move(body)}});
}

int64_t Realtime::OpenSockets() const {
  std::lock_guard lock(impl_->mutex);
  // Counts sessions with a current socket, so a replaced one still closing is not included.
  return static_cast<int64_t>(impl_->bySession.size());
}

// A running total of accepted connections that does not go down. It can exceed the sockets ever
// opened, as Accept counts before the upgrade is finished.
int64_t Realtime::OpenedSockets() const { return impl_->opened; }

void Realtime::Stop() {
  std::lock_guard lock(impl_->mutex);
  // Set under the same lock that Opened takes, so a connection either is in the maps closed below
  // or sees the flag and closes itself.
  impl_->stopped = true;
  for (const auto& [key, socket] : impl_->bySession)
    if (socket->peer) socket->peer->Close("the server is stopping");
  // A socket's handlers hold it while it holds its peer: letting go of the
  // peers here ends that cycle even when the server stops before the closes run.
  for (const auto& [id, socket] : impl_->byId) socket->peer.reset();
  // Cleared after the closes are requested. A Closed that runs later finds no entries and has
  // nobody to notify.
  impl_->bySession.clear();
  impl_->byId.clear();
  impl_->channels.clear();
}

// Formats as UTC: 0 gives "1970-01-01T00:00:00Z". gmtime_r fills a local struct, so threads do not
// share the static buffer that gmtime uses.
std::string Realtime::IsoTime(int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace gameserver
