/*
 * Runs the realtime socket: it connects through a transport, matches answers to calls and raises
 * events for pushed frames. The Socket methods forward to a shared Impl, whose mutex guards the
 * state that callers and transport callbacks both use. Call numbers a frame and stores a reply
 * handler; Text, TimedOut or Ended removes that handler and runs it. Events are raised and
 * handlers run after the lock is released, so they may use the socket again. Chat calls are
 * refused until the transport has opened, and the destructor aborts and joins the transports.
 */
#include "platform/gameserver/Socket.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/gameserver/Client.h"
#include "platform/gameserver/RealtimeJson.h"
#include "platform/gameserver/SocketTransport.h"
#include "platform/gameserver/Wire.h"

namespace gs {
namespace {

using Json = nlohmann::json;

// A language tag goes into the address as it is: letters, digits and dashes.
bool IsLanguageTag(const std::string& tag) {
  // The tag isn't escaped in the query, so & or = must not get in: "pt-BR" passes, "en_US"
  // doesn't. The unsigned char matters because isalnum is undefined for negative values.
  return !tag.empty() && tag.size() <= 35 &&
         std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

}  // namespace

// Held by shared_ptr so that callbacks can keep weak references; one that arrives after the socket
// is gone does nothing.
struct Socket::Impl : std::enable_shared_from_this<Socket::Impl> {
  using Reply = std::function<void(const Json* reply, std::exception_ptr error)>;

  detail::SocketTarget target;
  mutable std::mutex mutex;
  // Both flags are written under the mutex but are atomic, so IsConnected and IsConnecting can
  // read them without it.
  std::atomic<bool> connected{false};
  std::atomic<bool> connecting{false};
  // Null before the first Connect and again once Failed or Ended moves it to the ended list.
  std::shared_ptr<detail::Transport> transport;
  std::vector<std::shared_ptr<detail::Transport>> ended;  // joined at the next connect or the end
  std::optional<async::Promise<void>> connectDone;
  std::optional<async::Promise<void>> closeDone;
  // Whoever removes an entry under the mutex alone may run it, so an answer, a time-out and a
  // close can't settle one call twice.
  std::map<int64_t, Reply> pending;
  std::map<int64_t, uint64_t> timers;  // each pending call's time-out on the transport
  // Isn't reset by a reconnect, so a new connection doesn't reuse the numbers of an old one. The
  // first call gets 1.
  int64_t nextCid = 0;
  bool shut = false;  // the socket is being destroyed: its events are not raised again

  SocketEvent<> connectedEvent;
  SocketEvent<std::string> closedEvent;
  SocketEvent<Notification> notificationEvent;
  SocketEvent<ChannelMessage> messageEvent;
  SocketEvent<ChannelPresenceEvent> presenceEvent;

  async::Task<void> Connect(const SessionPtr& session, bool appearOnline, int timeoutSeconds,
                            const std::string& langTag) {
    if (!target.refusal.empty()) return async::FromError(TransportError(target.refusal));
    if (!session) return async::FromError(TransportError("no session"));
    if (!IsLanguageTag(langTag)) return async::FromError(TransportError("not a language tag: " + langTag));
    std::vector<std::shared_ptr<detail::Transport>> finished;
    async::Task<void> task = async::Completed();
    std::shared_ptr<detail::Transport> opening;
    detail::TransportTarget where;
    detail::TransportEvents events;
    {
      std::lock_guard lock(mutex);
      // With a connection up or on its way the new arguments are ignored; a caller during the
      // attempt gets a task for that same attempt.
      if (connected) return async::Completed();
      if (connecting) return connectDone->GetTask();
      finished.swap(ended);
      connecting = true;
      connectDone.emplace();
      task = connectDone->GetTask();
      transport = target.tls ? detail::MakeTlsTransport() : detail::MakePlainTransport();
      where.host = target.host;
      where.port = target.port;
      where.path = std::string(wire::kSocketPath) + "?lang=" + langTag + "&status=" + (appearOnline ? "true" : "false");
      // The token goes in a header only, never in the address.
      where.headers = {{"Authorization", "Bearer " + session->AuthToken()},
                       {wire::kProtocolHeader, wire::kProtocolVersion}};
      where.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 30;
      where.caFile = target.caFile;
      // This object owns the transport, so a strong reference in the callbacks could form a cycle
      // that keeps both alive.
      std::weak_ptr<Impl> weak = weak_from_this();
      // Serves only as an identity to compare with the current transport and isn't dereferenced.
      const detail::Transport* current = transport.get();
      events.opened = [weak, current] {
        if (auto self = weak.lock()) self->Opened(current);
      };
      events.failed = [weak, current](std::exception_ptr error) {
        if (auto self = weak.lock()) self->Failed(current, std::move(error));
      };
      events.text = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->Text(text);
      };
      events.closed = [weak, current](const std::string& reason) {
        if (auto self = weak.lock()) self->Ended(current, reason);
      };
      // Failed may move the member away once the lock is released; this copy keeps the transport
      // alive through Open.
      opening = transport;
    }
    // Outside the lock: a transport that cannot even start fails at once.
    opening->Open(std::move(where), std::move(events));
    // Joined without the lock, since an old transport's last callback may still need it.
    for (const auto& old : finished) old->Join();
    return task;
  }

  void Opened(const detail::Transport* from) {
    std::optional<async::Promise<void>> done;
    bool raise = false;
    {
      std::lock_guard lock(mutex);
      // A callback from a replaced transport must not change the state of its successor.
      if (from != transport.get()) return;
      connected = true;
      connecting = false;
      done.swap(connectDone);
      raise = !shut;
    }
    // connected is already set, so a handler can start chat calls. The event is raised before the
    // Connect task completes.
    if (raise) connectedEvent.Raise();
    if (done) done->SetDone();
  }

  // Ends an attempt to open. Call accepts nothing before the opening, so only the tasks of Connect
  // and of a Close made meanwhile are settled.
  void Failed(const detail::Transport* from, std::exception_ptr error) {
    std::optional<async::Promise<void>> done;
    std::optional<async::Promise<void>> closed;
    {
      std::lock_guard lock(mutex);
      if (from != transport.get()) return;
      connecting = false;
      done.swap(connectDone);
      closed.swap(closeDone);
      // Kept for a later join, because this runs in the transport's own callback. The move also
      // leaves the member null, so further callbacks from it no longer match.
      ended.push_back(std::move(transport));
    }
    if (done) done->SetError(std::move(error));
    if (closed) closed->SetDone();
  }

  void Ended(const detail::Transport* from, const std::string& reason) {
    std::map<int64_t, Reply> waiting;
    std::optional<async::Promise<void>> closed;
    bool raise = false;
    {
      std::lock_guard lock(mutex);
      if (from != transport.get()) return;
      connected = false;
      connecting = false;
      // Taken in one swap, so a time-out firing now finds no entry and the handlers can run
      // without the lock.
      waiting.swap(pending);
      timers.clear();  // the transport's end cancelled them
      closed.swap(closeDone);
      ended.push_back(std::move(transport));
      raise = !shut;
    }
    const auto error = std::make_exception_ptr(TransportError("the socket closed before the answer: " + reason));
    // Waiting calls fail first, then Closed is raised, and the task of Close completes last.
    for (auto& [cid, reply] : waiting) reply(nullptr, error);
    if (raise) closedEvent.Raise(reason);
    if (closed) closed->SetDone();
  }

  async::Task<void> Close() {
    std::lock_guard lock(mutex);
    // Closing an idle socket succeeds at once. Repeated closes share one promise, and the
    // transport is asked only the first time.
    if (!transport || (!connected && !connecting)) return async::Completed();
    if (!closeDone) {
      closeDone.emplace();
      // The mutex is held here and isn't recursive, so the transport must not raise its events
      // from inside Close.
      transport->Close();
    }
    return closeDone->GetTask();
  }

  void Text(const std::string& text) {
    {
      std::lock_guard lock(mutex);
      if (shut) return;
    }
    // Bad JSON gives a discarded value instead of an exception and is dropped along with
    // non-objects.
    const Json frame = Json::parse(text, nullptr, false);
    if (!frame.is_object()) return;
    const std::string op = frame.value("op", std::string());
    // An integer cid marks an answer; otherwise op picks the event to raise. For example,
    // {"cid":7,"op":"error"} fails call 7 with status 500 and "no message".
    if (const auto cid = frame.find("cid"); cid != frame.end() && cid->is_number_integer()) {
      Reply reply;
      {
        std::lock_guard lock(mutex);
        const auto found = pending.find(cid->get<int64_t>());
        if (found == pending.end()) return;  // a late answer, after its call timed out
        reply = std::move(found->second);
        pending.erase(found);
        if (const auto timer = timers.find(cid->get<int64_t>()); timer != timers.end()) {
          if (transport) transport->Cancel(timer->second);
          timers.erase(timer);
        }
      }
      if (op == "error") {
        const Json error = frame.value("error", Json::object());
        reply(nullptr, std::make_exception_ptr(ApiResponseError(error.value("status", 500L),
                                                                error.value("message", std::string("no message")))));
      } else {
        // The pointer is valid only during this call, so the handler has to read the frame at
        // once.
        reply(&frame, nullptr);
      }
      return;
    }
    if (op == "notifications") {
      // One frame can carry several notifications, raised one by one in their order.
      for (const Json& n : frame.value("notifications", Json::array()))
        notificationEvent.Raise(wire::ReadNotification(n));
    } else if (op == "channel_message") {
      messageEvent.Raise(wire::ReadMessage(frame.value("channel_message", Json::object())));
    } else if (op == "channel_presence") {
      presenceEvent.Raise(wire::ReadPresenceEvent(frame.value("channel_presence", Json::object())));
    }
  }

  // The lock is held from the connection check through Send, so an answer can't be looked up
  // before its handler and timer are stored. Anything read throws as a std::exception becomes a
  // TransportError on the task.
  template <class T>
  async::Task<T> Call(const char* op, Json frame, std::function<T(const Json&)> read) {
    async::Promise<T> promise;
    std::lock_guard lock(mutex);
    if (!connected || !transport)
      return async::FromError<T>(
          TransportError(std::string("the socket is not connected: ") + op + " needs Connect to complete first"));
    const int64_t cid = ++nextCid;
    frame["cid"] = cid;
    frame["op"] = op;
    pending[cid] = [promise, read = std::move(read)](const Json* reply, std::exception_ptr error) mutable {
      if (error) return promise.SetError(std::move(error));
      try {
        // A void task has no value to set, so the choice is made at compile time.
        if constexpr (std::is_void_v<T>) {
          read(*reply);
          promise.SetDone();
        } else {
          promise.SetValue(read(*reply));
        }
      } catch (const std::exception& e) {
        promise.SetException(TransportError(std::string("a malformed answer to ") + "a socket call: " + e.what()));
      }
    };
    // A call that waits longer than its time-out fails; the socket stays
    // open, and an answer that comes later is dropped.
    std::weak_ptr<Impl> weak = weak_from_this();
    timers[cid] = transport->After(CallTimeout(), [weak, cid, op = std::string(op)] {
      if (auto self = weak.lock()) self->TimedOut(cid, op);
    });
    transport->Send(frame.dump());
    return promise.GetTask();
  }

  // Zero and negative settings mean 30 seconds.
  double CallTimeout() const { return target.callTimeoutSeconds > 0 ? target.callTimeoutSeconds : 30; }

  void TimedOut(int64_t cid, const std::string& op) {
    Reply reply;
    {
      std::lock_guard lock(mutex);
      const auto found = pending.find(cid);
      // The answer or the close came first and has taken the handler.
      if (found == pending.end()) return;
      reply = std::move(found->second);
      pending.erase(found);
      timers.erase(cid);
    }
    // A stream prints 30 as "30", where std::to_string would give "30.000000".
    std::ostringstream seconds;
    seconds << CallTimeout();
    reply(nullptr, std::make_exception_ptr(TransportError("no answer to " + op + " within " + seconds.str() +
                                                          " s; the socket stays open")));
  }

  void Shutdown() {
    std::vector<std::shared_ptr<detail::Transport>> all;
    {
      std::lock_guard lock(mutex);
      // Set before the abort, so the ending it causes raises no Closed event.
      shut = true;
      all.swap(ended);
      if (transport) all.push_back(transport);
    }
    // All are aborted before the first join, so they wind down together, and the lock is free for
    // their last callbacks.
    for (const auto& t : all) t->Abort();
    for (const auto& t : all) t->Join();
  }
};

// A shared_ptr must own Impl, or weak_from_this would give Connect and Call an empty pointer.
Socket::Socket(const detail::SocketTarget& target) : impl_(std::make_shared<Impl>()) { impl_->target = target; }

Socket::~Socket() { impl_->Shutdown(); }

async::Task<void> Socket::Connect(SessionPtr session, bool appearOnline, int timeoutSeconds, std::string langTag) {
  return impl_->Connect(session, appearOnline, timeoutSeconds, langTag);
}
async::Task<void> Socket::Close() { return impl_->Close(); }
bool Socket::IsConnected() const { return impl_->connected; }
bool Socket::IsConnecting() const { return impl_->connecting; }

SocketEvent<>& Socket::Connected() { return impl_->connectedEvent; }
SocketEvent<std::string>& Socket::Closed() { return impl_->closedEvent; }
SocketEvent<Notification>& Socket::ReceivedNotification() { return impl_->notificationEvent; }
SocketEvent<ChannelMessage>& Socket::ReceivedChannelMessage() { return impl_->messageEvent; }
SocketEvent<ChannelPresenceEvent>& Socket::ReceivedChannelPresence() { return impl_->presenceEvent; }

// The type travels as its number, so Group is sent as 3. An answer without "channel" makes at()
// throw and fails the task, while a channel that isn't an object reads as an empty record.
async::Task<Channel> Socket::JoinChat(std::string target, ChannelType type, bool persistence, bool hidden) {
  return impl_->Call<Channel>(
      "channel_join",
      Json{{"target", target}, {"type", static_cast<int>(type)}, {"persistence", persistence}, {"hidden", hidden}},
      [](const Json& reply) { return wire::ReadChannel(reply.at("channel")); });
}

// The answer's content isn't read, so any answer but an error completes the task.
async::Task<void> Socket::LeaveChat(std::string channelId) {
  return impl_->Call<void>("channel_leave", Json{{"channel_id", channelId}}, [](const Json&) {});
}

async::Task<ChannelMessageAck> Socket::WriteChatMessage(std::string channelId, std::string content) {
  return impl_->Call<ChannelMessageAck>("channel_message_send", Json{{"channel_id", channelId}, {"content", content}},
                                        [](const Json& reply) { return wire::ReadAck(reply.at("ack")); });
}

// Like WriteChatMessage, this needs an "ack" member in the answer; without it the task fails.
async::Task<ChannelMessageAck> Socket::RemoveChatMessage(std::string channelId, std::string messageId) {
  return impl_->Call<ChannelMessageAck>("channel_message_remove",
                                        Json{{"channel_id", channelId}, {"message_id", messageId}},
                                        [](const Json& reply) { return wire::ReadAck(reply.at("ack")); });
}

}  // namespace gs
