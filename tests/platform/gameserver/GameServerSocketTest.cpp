// The realtime socket and the listings against the real isles-gameserver:
// two users, A and B, over loopback; every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Concat.h"
#include "platform/gameserver/Client.h"
#include "platform/gameserver/Socket.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/Store.h"
#include "platform/http/HttpClient.h"
#include "support/GameServerProcess.h"

// Named apart from the other game-server tests, which may share a unit.
namespace socket_tests {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testing_support::GameServerProcess;
using testing_support::RandomHex;

// Waits at most `limit` for the task; false when it is still running.
template <class T>
bool Finishes(const async::Task<T>& task, std::chrono::milliseconds limit = 5s) {
  // Uses the task's own mutex and signal. The predicate reads done under the lock, so a task that
  // ended before the call returns true at once and a spurious wake-up does not count. A limit of 0
  // ms asks whether the task is done now.
  std::unique_lock lock(task.state()->mutex);
  return task.state()->doneSignal.wait_for(lock, limit, [&] { return task.state()->done; });
}

// The task's value, failing the test when it takes longer than `limit`.
template <class T>
T Get(const async::Task<T>& task, std::chrono::milliseconds limit = 5s) {
  // The bounded wait comes first because Wait takes no limit. Once the task is done, Wait hands
  // over the value or throws the task's failure, which FailsWith relies on.
  if (!Finishes(task, limit)) throw std::runtime_error("the task did not finish in time");
  return task.Wait();
}

// The failure's text, and whether it was of type E.
template <class E, class T>
std::string FailsWith(const async::Task<T>& task, std::chrono::milliseconds limit = 5s) {
  // An unexpected outcome comes back as text in brackets instead of an exception, so the caller's
  // search for a phrase fails and can print what happened.
  if (!Finishes(task, limit)) return "(still running)";
  try {
    task.Wait();
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("(another error) ") + e.what();
  }
  return "(completed)";
}

// Everything a socket raised, and on which thread.
struct Events {
  // Handlers write the fields below with this held, through Note. It also makes the type
  // impossible to copy or move, so the address the handlers capture stays fixed.
  std::mutex mutex;
  std::condition_variable changed;
  int connected = 0;
  std::vector<std::string> closed;
  std::vector<gs::Notification> notifications;
  std::vector<gs::ChannelMessage> messages;
  std::vector<gs::ChannelPresenceEvent> presences;
  std::vector<std::thread::id> threads;

  // Each handler captures this, so the object must outlive the socket's last event. Construct it
  // before Connect, or the first events have no handler to go to.
  explicit Events(gs::Socket& socket) {
    socket.Connected().Add([this] { Note([&] { ++connected; }); });
    socket.Closed().Add([this](const std::string& reason) { Note([&] { closed.push_back(reason); }); });
    socket.ReceivedNotification().Add([this](const gs::Notification& n) { Note([&] { notifications.push_back(n); }); });
    socket.ReceivedChannelMessage().Add([this](const gs::ChannelMessage& m) { Note([&] { messages.push_back(m); }); });
    socket.ReceivedChannelPresence().Add(
        [this](const gs::ChannelPresenceEvent& p) { Note([&] { presences.push_back(p); }); });
  }

  // Makes the change and records the thread in one locked step, so threads gains one entry per
  // event and threads[0] belongs to the first event raised. Waiters are told after the lock is
  // released, so they need not wake only to block on it.
  void Note(const std::function<void()>& change) {
    {
      std::lock_guard lock(mutex);
      change();
      threads.push_back(std::this_thread::get_id());
    }
    changed.notify_all();
  }

  // Events that came before the call count too, as the condition is tested before waiting. The
  // condition runs with the mutex held, so it must not lock it again. On a time-out the result is
  // the condition's last value.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, done);
  }
};

// One user with a client, a session and a connected socket.
struct Player {
  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
  std::unique_ptr<gs::Socket> socket;
  // Being declared last, this would by default be destroyed before the socket, whose handlers
  // still point at it. The reset in the destructor turns that order round.
  std::unique_ptr<Events> events;

  Player(const GameServerConnectionParams& params, gs::ClientSettings settings, bool connect = true) {
    client = std::make_unique<gs::Client>(params, std::move(settings));
    // A random device name gives each player a user of its own, so tests on a shared server do not
    // meet each other's messages and notifications.
    session = client->AuthenticateDevice("device-" + RandomHex(16)).Wait();
    socket = client->NewSocket();
    // Attached before Connect, so the connected event is not missed.
    events = std::make_unique<Events>(*socket);
    if (connect) Get(socket->Connect(session));
  }
  // The socket goes first: its events name `events`.
  ~Player() { socket.reset(); }
  const std::string& id() const { return session->UserId(); }
};

gs::ClientSettings Loopback() {
  gs::ClientSettings settings;
  // Set for the tests that reach their server by plain http on loopback; the settings for the TLS
  // tests leave it at its default.
  settings.allowInsecureLoopback = true;
  return settings;
}

class GameServerSocket : public ::testing::Test {
 protected:
  // One process serves the whole suite, so its counters, logs and stored data carry over from test
  // to test. That is why tests use random room names and compare counters with a value read
  // beforehand.
  static void SetUpTestSuite() { server_ = new GameServerProcess({"--token-lifetime", "60"}); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static GameServerProcess& server() { return *server_; }

  std::unique_ptr<Player> NewPlayer(bool connect = true) {
    return std::make_unique<Player>(server().Params(), Loopback(), connect);
  }
  // Takes the fields by value, so adding the user leaves the caller's object alone. The answer
  // carries the ids and the creation time of what was pushed.
  static json Notify(const std::string& userId, json fields) {
    fields["user_id"] = userId;
    return server().Control("POST", "/control/notify", fields);
  }
  static json Sockets() { return server().Control("GET", "/control/sockets"); }

  static GameServerProcess* server_;
};

GameServerProcess* GameServerSocket::server_ = nullptr;

TEST_F(GameServerSocket, ConnectRaisesOneEventOffTheCallersThreadAndCloseEndsIt) {
  // Starts unconnected so that the state between the Connect call and its completion can be looked
  // at.
  auto a = NewPlayer(false);
  auto connect = a->socket->Connect(a->session);
  EXPECT_TRUE(a->socket->IsConnecting());
  Get(connect);
  EXPECT_TRUE(a->socket->IsConnected());
  EXPECT_FALSE(a->socket->IsConnecting());
  // The task's end and the event are separate signals, so the event gets its own wait instead of
  // being read straight after Get.
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->connected == 1; }));
  EXPECT_NE(a->events->threads.at(0), std::this_thread::get_id());

  Get(a->socket->Close());
  EXPECT_FALSE(a->socket->IsConnected());
  EXPECT_FALSE(a->socket->IsConnecting());
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->closed.size() == 1; }));
  EXPECT_EQ(a->events->closed[0], "closed by the client");
  // Leaves time for a wrongly repeated event to turn up. The lock is then held for the final
  // counts, since a handler could still be writing.
  std::this_thread::sleep_for(50ms);
  std::lock_guard lock(a->events->mutex);
  EXPECT_EQ(a->events->connected, 1);
  EXPECT_EQ(a->events->closed.size(), 1u);
}

TEST_F(GameServerSocket, AServerSideCloseRaisesOneClosedEvent) {
  auto a = NewPlayer();
  // The answer counts the sockets closed; 1 shows the user had exactly one.
  EXPECT_EQ(server().Control("POST", "/control/socket/close", {{"user_id", a->id()}}).at("closed"), 1);
  ASSERT_TRUE(a->events->WaitFor([&] { return !a->events->closed.empty(); }));
  EXPECT_NE(a->events->closed[0].find("closed by the server"), std::string::npos) << a->events->closed[0];
  EXPECT_FALSE(a->socket->IsConnected());
  std::this_thread::sleep_for(50ms);
  std::lock_guard lock(a->events->mutex);
  EXPECT_EQ(a->events->closed.size(), 1u);
}

TEST_F(GameServerSocket, APushReachesOnlyItsUserWithEveryField) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  const json pushed = Notify(a->id(), {{"code", 51}, {"subject", "s"}, {"content", {{"text", "t"}}}});
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->notifications.size() == 1; }));
  const gs::Notification& n = a->events->notifications[0];
  EXPECT_EQ(n.id, pushed.at("ids").at(0));
  EXPECT_EQ(n.code, 51);
  EXPECT_EQ(n.subject, "s");
  // The content is pushed as an object but arrives as JSON text, so it is parsed before comparing;
  // spacing and key order then do not matter.
  EXPECT_EQ(json::parse(n.content), json({{"text", "t"}}));
  EXPECT_EQ(n.createTime, pushed.at("create_time"));
  EXPECT_TRUE(n.persistent);
  // B's own push comes after A's would have: B had none before it.
  Notify(b->id(), {{"code", 1}, {"subject", "mine"}});
  ASSERT_TRUE(b->events->WaitFor([&] { return !b->events->notifications.empty(); }));
  EXPECT_EQ(b->events->notifications.size(), 1u);
  EXPECT_EQ(b->events->notifications[0].subject, "mine");
}

TEST_F(GameServerSocket, RoomsShareAnIdAndPresenceFollowsJoinsAndLeaves) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  // The random suffix keeps the room empty until A joins; the presence counts below depend on
  // that.
  const std::string room = "lobby-" + RandomHex(6);
  const gs::Channel forA = Get(a->socket->JoinChat(room, gs::ChannelType::Room));
  const gs::Channel forB = Get(b->socket->JoinChat(room, gs::ChannelType::Room));
  EXPECT_EQ(forA.id, forB.id);
  EXPECT_EQ(forB.roomName, room);
  // B joins second, so its answer lists both A and B.
  EXPECT_EQ(forB.presences.size(), 2u);
  EXPECT_EQ(forB.self.userId, b->id());

  // A's first event must be B's join, which shows that A is not sent an event for its own. Joins
  // and leaves are optional, and the side that did not change is absent, not empty.
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->presences.size() == 1; }));
  {
    const gs::ChannelPresenceEvent& joined = a->events->presences[0];
    EXPECT_EQ(joined.channelId, forA.id);
    ASSERT_TRUE(joined.joins.has_value());
    ASSERT_EQ(joined.joins->size(), 1u);
    EXPECT_EQ(joined.joins->at(0).userId, b->id());
    EXPECT_EQ(joined.joins->at(0).username, b->session->Username());
    EXPECT_FALSE(joined.leaves.has_value());
  }
  Get(b->socket->LeaveChat(forB.id));
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->presences.size() == 2; }));
  const gs::ChannelPresenceEvent& left = a->events->presences[1];
  EXPECT_FALSE(left.joins.has_value());
  ASSERT_TRUE(left.leaves.has_value());
  ASSERT_EQ(left.leaves->size(), 1u);
  EXPECT_EQ(left.leaves->at(0).userId, b->id());
  // Left is left: a write there is refused.
  EXPECT_NE(FailsWith<gs::ApiResponseError>(b->socket->WriteChatMessage(forB.id, R"({"m":1})")).find("not been joined"),
            std::string::npos);
}

TEST_F(GameServerSocket, AnInjectedPresenceChangeReachesTheChannelAsSent) {
  auto a = NewPlayer();
  const gs::Channel channel = Get(a->socket->JoinChat("inject-" + RandomHex(4), gs::ChannelType::Room));
  const json ghost = {{"user_id", "ghost"}, {"username", "g"}, {"session_id", "s1"}, {"persistence", true}};
  // The ghost never joined, so its leave is passed on as given and not worked out from the
  // channel's members. A is alone in the channel, hence one delivery.
  EXPECT_EQ(server()
                .Control("POST", "/control/presence", {{"channel_id", channel.id}, {"leaves", json::array({ghost})}})
                .at("delivered"),
            1);
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->presences.size() == 1; }));
  const gs::ChannelPresenceEvent& event = a->events->presences[0];
  EXPECT_EQ(event.channelId, channel.id);
  EXPECT_FALSE(event.joins.has_value());
  ASSERT_TRUE(event.leaves.has_value());
  ASSERT_EQ(event.leaves->size(), 1u);
  EXPECT_EQ(event.leaves->at(0).userId, "ghost");
  EXPECT_TRUE(event.leaves->at(0).persistence);
}

TEST_F(GameServerSocket, DirectChatsHaveOneIdAndGroupChatsAreForMembers) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  // Each side names the other, yet both must land in one channel. The two ids are kept in sorted
  // order: for users "2c" and "7f", userIdOne is "2c" whoever asks.
  const gs::Channel fromA = Get(a->socket->JoinChat(b->id(), gs::ChannelType::DirectMessage));
  const gs::Channel fromB = Get(b->socket->JoinChat(a->id(), gs::ChannelType::DirectMessage));
  EXPECT_EQ(fromA.id, fromB.id);
  EXPECT_EQ(fromA.userIdOne, std::min(a->id(), b->id()));
  EXPECT_EQ(fromA.userIdTwo, std::max(a->id(), b->id()));

  // The group is made with A as its sole member, so B's attempt below is an outsider's.
  const json made = server().Control("POST", "/control/fixtures",
                                     {{"groups", json::array({{{"name", "clan"}, {"members", {a->id()}}}})}});
  const std::string group = made.at("groups").at(0).at("group_id");
  EXPECT_EQ(Get(a->socket->JoinChat(group, gs::ChannelType::Group)).groupId, group);
  const std::string refusal = FailsWith<gs::ApiResponseError>(b->socket->JoinChat(group, gs::ChannelType::Group));
  EXPECT_NE(refusal.find("403"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("only the group's members"), std::string::npos) << refusal;
}

TEST_F(GameServerSocket, WritesWaitForTheirAcknowledgementAndOnlyTheSenderRemoves) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  const std::string room = "talk-" + RandomHex(6);
  const gs::Channel channel = Get(a->socket->JoinChat(room, gs::ChannelType::Room));
  Get(b->socket->JoinChat(room, gs::ChannelType::Room));

  // Holds back the server's answer so that the wait for the acknowledgement can be measured.
  server().Control("POST", "/control/socket/delay", {{"delay_ms", 200}});
  // The escaped quotes matter: the content is compared character for character on arrival, so a
  // second round of escaping or a reformatting would show.
  const std::string content = R"({"message":"hi \"there\""})";
  const auto started = std::chrono::steady_clock::now();
  const gs::ChannelMessageAck ack = Get(a->socket->WriteChatMessage(channel.id, content));
  // The clock starts before the write. A task that completed on sending, without waiting for the
  // answer, would come in under 200 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
  EXPECT_EQ(ack.channelId, channel.id);

  ASSERT_TRUE(b->events->WaitFor([&] { return !b->events->messages.empty(); }));
  const gs::ChannelMessage& got = b->events->messages[0];
  EXPECT_EQ(got.channelId, channel.id);
  EXPECT_EQ(got.code, 0);
  EXPECT_EQ(got.content, content);
  EXPECT_FALSE(got.createTime.empty());
  // A room message is placed by its room name alone; the group id and the two user ids stay empty.
  EXPECT_EQ(got.groupId, "");
  EXPECT_EQ(got.messageId, ack.messageId);
  EXPECT_TRUE(got.persistent);
  EXPECT_EQ(got.roomName, room);
  EXPECT_EQ(got.senderId, a->id());
  EXPECT_EQ(got.updateTime, got.createTime);
  EXPECT_EQ(got.userIdOne, "");
  EXPECT_EQ(got.userIdTwo, "");
  EXPECT_EQ(got.username, a->session->Username());

  // B is in the room, so membership is not what stops it. The listing that follows shows the
  // message survived the refused removal.
  const std::string refusal = FailsWith<gs::ApiResponseError>(b->socket->RemoveChatMessage(channel.id, ack.messageId));
  EXPECT_NE(refusal.find("only its sender"), std::string::npos) << refusal;
  EXPECT_EQ(Get(a->client->ListChannelMessages(a->session, channel.id, 10)).messages.size(), 1u);

  const gs::ChannelMessageAck removed = Get(a->socket->RemoveChatMessage(channel.id, ack.messageId));
  EXPECT_EQ(removed.messageId, ack.messageId);
  EXPECT_TRUE(Get(a->client->ListChannelMessages(a->session, channel.id, 10)).messages.empty());
  // Content that is not a JSON object is refused, and nothing is stored.
  EXPECT_NE(FailsWith<gs::ApiResponseError>(a->socket->WriteChatMessage(channel.id, "plain")).find("JSON object"),
            std::string::npos);
}

TEST_F(GameServerSocket, ACallWithoutAnAnswerWithinItsTimeOutFailsAndTheSocketCarriesOn) {
  gs::ClientSettings settings = Loopback();
  settings.timeoutSeconds = 0.5;
  // Built directly because NewPlayer has no way to pass a shorter time-out.
  Player a(server().Params(), settings);
  const gs::Channel channel = Get(a.socket->JoinChat("wait-" + RandomHex(6), gs::ChannelType::Room));

  server().Control("POST", "/control/socket/delay", {{"delay_ms", 1500}});
  const auto started = std::chrono::steady_clock::now();
  // The limit of 1400 ms lies below the 1500 ms delay, so the failure has to come from the
  // client's own 0.5 s time-out and not from the late answer. The checks on the time waited close
  // the window to 500 up to 1400 ms.
  const std::string error = FailsWith<gs::TransportError>(a.socket->WriteChatMessage(channel.id, R"({"n":1})"), 1400ms);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_NE(error.find("no answer to channel_message_send within 0.5 s"), std::string::npos) << error;
  EXPECT_GE(waited, 500ms);
  EXPECT_LT(waited, 1400ms);
  EXPECT_TRUE(a.socket->IsConnected());

  // The late answer comes and is dropped; the same socket answers the next call.
  std::this_thread::sleep_until(started + 1700ms);
  // By now 200 ms have passed since the delayed answer was due. The call passes only if the delay
  // no longer applies, as the client would again give up after 0.5 s. The channel id in the answer
  // must be that of this call.
  const gs::ChannelMessageAck ack = Get(a.socket->WriteChatMessage(channel.id, R"({"n":2})"));
  EXPECT_EQ(ack.channelId, channel.id);
  // The server made the timed-out write all the same.
  EXPECT_EQ(Get(a.client->ListChannelMessages(a.session, channel.id, 10)).messages.size(), 2u);
  EXPECT_TRUE(a.socket->IsConnected());
  EXPECT_TRUE(a.events->closed.empty());
}

TEST_F(GameServerSocket, HistoryPagesNewestFirstUntilNoCursorIsLeft) {
  auto a = NewPlayer();
  const gs::Channel channel = Get(a->socket->JoinChat("history-" + RandomHex(6), gs::ChannelType::Room));
  // Each write is awaited before the next begins, so the stored order is surely 0 to 4.
  for (int i = 0; i < 5; ++i) Get(a->socket->WriteChatMessage(channel.id, json{{"n", i}}.dump()));
  std::vector<std::vector<int>> pages;
  std::string cursor;
  // Caps the loop at five pages, so a cursor that never runs out ends in a failed comparison and
  // not in an endless loop. Five messages in pages of two give {4, 3}, {2, 1} and {0}, and the
  // third page brings the empty cursor.
  for (int guard = 0; guard < 5; ++guard) {
    const gs::ChannelMessageList page = Get(a->client->ListChannelMessages(a->session, channel.id, 2, false, cursor));
    pages.emplace_back();
    for (const gs::ChannelMessage& m : page.messages) pages.back().push_back(json::parse(m.content).at("n"));
    cursor = page.nextCursor;
    if (cursor.empty()) break;
  }
  EXPECT_EQ(pages, (std::vector<std::vector<int>>{{4, 3}, {2, 1}, {0}}));
  // Someone else's direct chat is not for reading.
  auto b = NewPlayer();
  auto c = NewPlayer();
  // The chat is between two other users, and A holds a valid session, so the 403 is about the
  // channel and not about the token.
  const gs::Channel direct = Get(b->socket->JoinChat(c->id(), gs::ChannelType::DirectMessage));
  EXPECT_NE(FailsWith<gs::ApiResponseError>(a->client->ListChannelMessages(a->session, direct.id)).find("403"),
            std::string::npos);
}

TEST_F(GameServerSocket, NotificationsAreListedWithTheirFieldsAndACacheableCursor) {
  auto a = NewPlayer(false);
  // The user has no socket open, so the list must come from what the server stored. With a count
  // of 3 the server replaces {i} by 0, 1 and 2, which gives n0, n1 and n2.
  Notify(a->id(),
         {{"code", 7}, {"subject", "n{i}"}, {"content", {{"text", "x"}}}, {"count", 3}, {"sender_id", "system"}});
  const gs::NotificationList all = Get(a->client->ListNotifications(a->session, 100));
  ASSERT_EQ(all.notifications.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const gs::Notification& n = all.notifications[i];
    EXPECT_EQ(n.subject, "n" + std::to_string(i));
    EXPECT_EQ(n.code, 7);
    EXPECT_EQ(json::parse(n.content), json({{"text", "x"}}));
    EXPECT_EQ(n.senderId, "system");
    EXPECT_EQ(n.id.size(), 32u);
    EXPECT_FALSE(n.createTime.empty());
  }
  // A page of two returns n0 and n1; its cursor then leads to n2 alone, with nothing repeated or
  // skipped.
  const gs::NotificationList first = Get(a->client->ListNotifications(a->session, 2));
  ASSERT_EQ(first.notifications.size(), 2u);
  ASSERT_FALSE(first.cacheableCursor.empty());
  const gs::NotificationList rest = Get(a->client->ListNotifications(a->session, 2, first.cacheableCursor));
  ASSERT_EQ(rest.notifications.size(), 1u);
  EXPECT_EQ(rest.notifications[0].id, all.notifications[2].id);
  EXPECT_NE(
      FailsWith<gs::ApiResponseError>(a->client->ListNotifications(a->session, 2, "not-a-cursor")).find("not a cursor"),
      std::string::npos);
}

TEST_F(GameServerSocket, UpgradesWithoutAValidTokenAreRefusedAndOpenNothing) {
  // The counter covers the server's whole run, so only the difference says something about this
  // test.
  const int64_t openedBefore = Sockets().at("opened");
  // No token at all: the upgrade as any WebSocket client sends it.
  http::HttpClient raw;
  http::Request request;
  request.url = "http://127.0.0.1:" + std::to_string(server().port()) + "/v1/socket";
  // The upgrade headers are there and a credential is not, so the 401 answers the missing token
  // and not a malformed upgrade.
  request.headers = {{"Connection", "Upgrade"},
                     {"Upgrade", "websocket"},
                     {"Sec-WebSocket-Version", "13"},
                     {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
                     {"X-Isles-Protocol", "1"}};
  // The callback holds a copy of the promise, and both copies share one state: the value set in
  // the callback arrives at the task taken from the local one.
  async::Promise<long> status;
  raw.Send(request, [status](const http::Transfer& t) mutable { status.SetValue(t.statusCode()); });
  EXPECT_EQ(Get(status.GetTask()), 401);

  auto a = NewPlayer(false);
  // Expires the tokens on the server while the client's session object stays as it was, so Connect
  // still sends a token and the server is the one to refuse it.
  server().Control("POST", "/control/expire", {{"user_id", a->id()}});
  const std::string refusal = FailsWith<gs::ApiResponseError>(a->socket->Connect(a->session));
  EXPECT_NE(refusal.find("401"), std::string::npos) << refusal;
  EXPECT_FALSE(a->socket->IsConnected());
  EXPECT_FALSE(a->socket->IsConnecting());
  // Neither refused upgrade may count as an opened socket.
  EXPECT_EQ(Sockets().at("opened"), openedBefore);
}

TEST_F(GameServerSocket, TheTokenIsInNoAddressAndNoLogLine) {
  // The log is shared by the suite, so it is emptied before this player's first request.
  server().ClearRequests();
  auto a = NewPlayer();
  Get(a->socket->JoinChat("quiet-" + RandomHex(4), gs::ChannelType::Room));
  const std::string token = a->session->AuthToken();
  const json requests = server().Requests();
  bool sawSocket = false;
  for (const json& r : requests) {
    // Searches the whole record as text, so a token in the address or in any other recorded field
    // is found.
    EXPECT_EQ(r.dump().find(token), std::string::npos);
    if (r.at("operation") == "socket") {
      sawSocket = true;
      EXPECT_EQ(r.at("credentials"), "bearer");
    }
  }
  // Without this the loop would pass on a log that holds no socket request at all.
  EXPECT_TRUE(sawSocket);
  EXPECT_EQ(server().Output().find(token), std::string::npos);
}

TEST_F(GameServerSocket, CallsOnAClosedSocketFailAtOnce) {
  auto a = NewPlayer(false);
  const auto started = std::chrono::steady_clock::now();
  // With a limit of 0 ms the task must already have failed when the call returns. Otherwise the
  // text is "(still running)" and the search below fails.
  const std::string error = FailsWith<gs::TransportError>(a->socket->WriteChatMessage("room.x", "{}"), 0ms);
  EXPECT_NE(error.find("not connected"), std::string::npos) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms);
}

TEST_F(GameServerSocket, AFrameOverTheLimitClosesOnlyThatSocket) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  // The content alone is 1048576 + 16 characters plus 8 for the JSON around them, 1048600 bytes,
  // so the frame passes the limit of 1048576 whatever else it carries.
  const std::string huge = json{{"m", std::string((size_t{1} << 20) + 16, 'x')}}.dump();
  // This channel was never joined, yet the call must fail as a transport error: the size ends the
  // connection before the request gets an answer.
  const std::string error = FailsWith<gs::TransportError>(a->socket->WriteChatMessage("room.any", huge));
  ASSERT_TRUE(a->events->WaitFor([&] { return !a->events->closed.empty(); }));
  // 1009 is the WebSocket close code for a message that is too big.
  EXPECT_NE(a->events->closed[0].find("1009"), std::string::npos) << a->events->closed[0];
  EXPECT_NE(error.find("limit"), std::string::npos) << error;
  // The server's own line comes once its side of the close is done.
  bool logged = false;
  // Looks up to 100 times with 20 ms between, about two seconds in all, as the log line may come
  // after the client has seen the close.
  for (int i = 0; i < 100 && !logged; ++i, std::this_thread::sleep_for(20ms))
    logged = server().Output().find("socket closed: a frame over 1048576 bytes") != std::string::npos;
  EXPECT_TRUE(logged) << server().Output().substr(server().Output().size() - 600);
  // The server goes on with the others.
  EXPECT_FALSE(Get(b->socket->JoinChat("after-" + RandomHex(4), gs::ChannelType::Room)).id.empty());
}

TEST_F(GameServerSocket, ASecondConnectJoinsTheFirst) {
  auto a = NewPlayer(false);
  const int64_t openedBefore = Sockets().at("opened");
  // Both calls are made before either is awaited, so the second meets a connection still under
  // way. Both tasks must complete, while the server counts one upgrade and the client raises one
  // event.
  auto first = a->socket->Connect(a->session);
  auto second = a->socket->Connect(a->session);
  Get(first);
  Get(second);
  EXPECT_TRUE(a->socket->IsConnected());
  EXPECT_EQ(Sockets().at("opened"), openedBefore + 1);
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->connected == 1; }));
}

TEST_F(GameServerSocket, ANewSocketOfTheSameSessionReplacesTheOld) {
  auto a = NewPlayer();
  auto again = a->client->NewSocket();
  // The old socket is still connected here. The server keeps the newer one, and the older gets a
  // closed event with the reason.
  Get(again->Connect(a->session));
  ASSERT_TRUE(a->events->WaitFor([&] { return !a->events->closed.empty(); }));
  EXPECT_NE(a->events->closed[0].find("replaced"), std::string::npos) << a->events->closed[0];
  EXPECT_TRUE(again->IsConnected());
}

TEST_F(GameServerSocket, ABurstOfPushesArrivesWholeAndInOrder) {
  auto a = NewPlayer();
  // A single control call makes all the pushes, with subjects n0 to n999, so they leave the server
  // close together and a lost or swapped one shows in the subjects.
  Notify(a->id(), {{"code", 3}, {"subject", "n{i}"}, {"count", 1000}});
  ASSERT_TRUE(a->events->WaitFor([&] { return a->events->notifications.size() == 1000; }, 20s))
      << a->events->notifications.size();
  // ASSERT stops at the first subject out of place; one lost push would otherwise report a failure
  // for each that follows it.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a->events->notifications[i].subject, engine::Concat("n", std::to_string(i)));
}

TEST(GameServerStore, NotificationsAreDeletedOnlyForTheirOwnUser) {
  // An in-memory database starts empty and leaves nothing on disk.
  auto store = gameserver::OpenSqliteStore(":memory:");
  store->Begin();
  for (const auto& [id, user] : std::vector<std::pair<std::string, std::string>>{{"n1", "A"}, {"n2", "A"}, {"n3", "B"}})
    store->AddNotification({0, id, user, "s", "{}", 1, "", "2026-01-01T00:00:00Z"});
  // Of the three ids only n1 counts: n3 belongs to B and the last does not exist. Ids that do not
  // match are passed over without an error, and n2 stays because it was not named.
  EXPECT_EQ(store->DeleteNotifications("A", {"n1", "n3", "missing"}), 1);
  const auto left = store->ListNotifications("A", 0, 100);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, "n2");
  EXPECT_EQ(store->ListNotifications("B", 0, 100).size(), 1u);
  store->Commit();
}

TEST(GameServerSocketRpc, AHandlersNotificationIsPushedOnlyWhenItsRequestCommits) {
  gameserver::GameServerOptions options;
  options.serverKey = "socket-key-01234";
  gameserver::GameServer server(options, [](const std::string&) {});
  // Registers two handlers that differ only in whether they refuse. The flag is captured by copy
  // because the loop variable is gone when the handlers run.
  for (const bool refuse : {false, true})
    server.rpcs().Add(refuse ? "mail_then_refuse" : "mail", [refuse](const gameserver::RpcCall& call) {
      // The notification is handed over before the refusal is thrown, so a push sent straight away
      // would reach the client. It has to wait for the outcome of the request.
      call.notify(call.userId, 5, refuse ? "never" : "hello", R"({"text":"m"})", "");
      if (refuse) throw gameserver::RpcRefusal("12000", "refused");
      return gameserver::RpcReply{200, "{}"};
    });
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  // The port is known only once the server has started, and the key must be the one the server was
  // given.
  Player a(GameServerConnectionParams("http", "127.0.0.1", server.port(), options.serverKey), Loopback());
  // The refused call goes first on purpose: had its push been sent, it would arrive before "hello"
  // and be the first notification below.
  EXPECT_FALSE(FailsWith<gs::ApiResponseError>(a.client->Rpc(a.session, "mail_then_refuse")).empty());
  Get(a.client->Rpc(a.session, "mail"));
  ASSERT_TRUE(a.events->WaitFor([&] { return !a.events->notifications.empty(); }));
  EXPECT_EQ(a.events->notifications[0].subject, "hello");
  // The stored list is checked as well as the push, so a refused request may leave nothing behind
  // in either place.
  const gs::NotificationList stored = Get(a.client->ListNotifications(a.session));
  ASSERT_EQ(stored.notifications.size(), 1u);
  EXPECT_EQ(stored.notifications[0].subject, "hello");
  std::lock_guard lock(a.events->mutex);
  EXPECT_EQ(a.events->notifications.size(), 1u);
}

TEST(GameServerSocketDown, ConnectFailsWithATransportErrorWithinItsTimeOut) {
  // Has a process of its own because it is stopped half-way, which would break the other tests on
  // a shared one.
  auto server = std::make_unique<GameServerProcess>();
  gs::Client client(server->Params(), Loopback());
  // The session is made while the server still runs, so what fails later is the connection and not
  // the login.
  const gs::SessionPtr session = client.AuthenticateDevice("device-" + RandomHex(16)).Wait();
  server->Stop();
  auto socket = client.NewSocket();
  const auto started = std::chrono::steady_clock::now();
  // The outer limit of 4 s is longer than the 3 s allowed below, so a slow failure still reports
  // its own text before the time check rejects it.
  const std::string error = FailsWith<gs::TransportError>(socket->Connect(session, false, 2), 4s);
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  EXPECT_FALSE(socket->IsConnecting());
}

// --- TLS --------------------------------------------------------------------

// A throw-away CA and certificates, made with the openssl tool in the test's
// own folder: nothing of it is kept.
class TestCertificates {
 public:
  TestCertificates() {
    // The random name keeps test runs at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("isles-tls-" + RandomHex(12));
    std::filesystem::create_directories(dir_);
    // Comes first, because Signed needs the CA's key and certificate in the folder.
    Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=isles-test-ca "
        "-keyout ca.key -out ca.pem");
    Signed("good", "IP:127.0.0.1");
    Signed("other", "DNS:other.invalid");
    Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout self.key -out self.pem");
  }
  ~TestCertificates() {
    std::error_code ec;
    // The overload with an error code does not throw, and a destructor must not: an exception
    // leaving it would end the whole test program.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> ServerArgs(const std::string& name) const {
    return {"--tls-cert", Path(name + ".pem"), "--tls-key", Path(name + ".key")};
  }

 private:
  // Makes a key and a request, then has the CA sign it. The host name goes in through the
  // extension file at signing. Both arguments become part of a shell command, so keep them to
  // plain words without spaces or quotes.
  void Signed(const std::string& name, const std::string& altName) {
    Run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=" + name + " -keyout " + name +
        ".key -out " + name + ".csr");
    Run("printf 'subjectAltName=" + altName + "\\n' > " + name + ".ext && openssl x509 -req -in " + name +
        ".csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 1 -extfile " + name + ".ext -out " + name + ".pem");
  }
  void Run(const std::string& command) const {
    // The cd lets the commands use bare file names, and && keeps them from running elsewhere if it
    // fails. The redirection binds to the last command only, so the printf in Signed still writes
    // its file.
    const std::string line = "cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command);
  }
  std::filesystem::path dir_;
};

class GameServerTls : public ::testing::Test {
 protected:
  // Made once for the suite, as each certificate costs runs of openssl. The tests only read them;
  // the servers are started per test, since the certificate is a start argument.
  static void SetUpTestSuite() { certificates_ = new TestCertificates(); }
  static void TearDownTestSuite() {
    delete certificates_;
    certificates_ = nullptr;
  }
  static const TestCertificates& certs() { return *certificates_; }

  static gs::ClientSettings Trusting(bool testCa) {
    gs::ClientSettings settings;
    // Without the CA file the client has no knowledge of the test CA, which is what the case of an
    // unknown CA needs.
    if (testCa) settings.caFile = certs().Path("ca.pem");
    settings.timeoutSeconds = 5;
    return settings;
  }

  // An RPC and a socket through a client with these settings: both work,
  // or each names why it failed.
  static std::pair<std::string, std::string> Try(GameServerProcess& server, gs::ClientSettings settings) {
    gs::Client client(server.Params(), std::move(settings));
    std::string rpc = "ok";
    gs::SessionPtr session;
    try {
      session = Get(client.AuthenticateDevice("device-" + RandomHex(8)));
    } catch (const std::exception& e) {
      rpc = e.what();
      // The login fails when TLS does, but Connect still needs a session. A made-up one lets the
      // socket attempt its own handshake, so both paths are tried in one go.
      session = FakeSession();
    }
    auto socket = client.NewSocket();
    std::string opened = "ok";
    try {
      Get(socket->Connect(session, false, 5));
    } catch (const gs::ApiResponseError& e) {
      opened = "refused after the handshake";  // the TLS part held
    } catch (const std::exception& e) {
      opened = e.what();
    }
    return {rpc, opened};
  }

  static gs::SessionPtr FakeSession() {
    // The values need only carry Connect as far as the handshake; the server would not know this
    // token.
    return std::make_shared<gs::Session>("t", "r", "u", "n", 0, 4102444800, 4102444800,
                                         std::map<std::string, std::string>{}, gs::Clock{});
  }

  static TestCertificates* certificates_;
};

TestCertificates* GameServerTls::certificates_ = nullptr;

TEST_F(GameServerTls, TheTestCaIsTrustedForCallsAndSockets) {
  GameServerProcess server(certs().ServerArgs("good"), RandomHex(16), certs().Path("ca.pem"));
  // A real session, so the socket goes the whole way.
  gs::Client client(server.Params(), Trusting(true));
  const gs::SessionPtr session = Get(client.AuthenticateDevice("device-" + RandomHex(8)));
  // Sets the answer for the "echo" call in advance, so no handler has to be registered.
  server.Script("rpc/echo", json::array({{{"body", "pong"}}}));
  EXPECT_EQ(Get(client.Rpc(session, "echo")), "pong");
  auto socket = client.NewSocket();
  Events events(*socket);
  Get(socket->Connect(session));
  EXPECT_TRUE(socket->IsConnected());
  // The push shows that the open socket carries data over TLS, beyond the handshake itself.
  server.Control("POST", "/control/notify", {{"user_id", session->UserId()}, {"subject", "over tls"}});
  ASSERT_TRUE(events.WaitFor([&] { return events.notifications.size() == 1; }));
  EXPECT_EQ(events.notifications[0].subject, "over tls");
  socket.reset();  // before the events it raises into
}

TEST_F(GameServerTls, UntrustedOrMisnamedCertificatesFailTheHandshake) {
  struct Case {
    const char* what;
    const char* certificate;
    bool testCa;
  };
  // In each case one thing is wrong: no CA behind the certificate, a CA the client was not given,
  // or a certificate for another host. The last shows that a trusted signer is not enough without
  // the right name.
  for (const Case& c : {Case{"self-signed", "self", true}, Case{"the test CA unknown", "good", false},
                        Case{"another host's", "other", true}}) {
    SCOPED_TRACE(c.what);
    // Test control is not used here: the CA only makes the address https.
    GameServerProcess server(certs().ServerArgs(c.certificate), RandomHex(16), certs().Path("ca.pem"));
    const auto [rpc, socket] = Try(server, Trusting(c.testCa));
    // Calls and sockets report TLS trouble in different words, so each text is checked for its own
    // phrase. A login that went through would leave "ok" here and fail.
    EXPECT_NE(rpc.find("TLS failure"), std::string::npos) << rpc;
    EXPECT_NE(socket.find("TLS handshake"), std::string::npos) << socket;
  }
}

}  // namespace
}  // namespace socket_tests
