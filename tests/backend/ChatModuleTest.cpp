/*
 * Tests ChatModule against a live game server: joining channels, sending, paging through history,
 * removing messages, and keeping its socket in step with the session. The fixture connects the
 * module in SetUp and notes its events in a shared record, which tests wait on because events may
 * arrive after the call that caused them. Replies scripted by a test stand in for refusals the
 * server would not give by itself, while the other tests use the server's real answers. Room names
 * carry a random suffix where history or presence matters, so tests on the same server do not read
 * each other's messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "backend/modules/chat/ChatModule.h"
#include "services/backend_base/BackendException.h"
#include "tests/backend/SocketModuleFixture.h"

namespace {

using backend::chat::Channel;
using backend::chat::ChannelMessage;
using backend::chat::ChannelMessageList;
using backend::chat::ChannelPresenceEvent;
using backend::chat::ChatModule;
using backend::chat::UserPresence;
using backend_testing::Heard;
using backend_testing::json;
using backend_testing::SocketModuleTest;
using engine::LogSeverity;

class ChatModuleTest : public SocketModuleTest {
 protected:
  static void SetUpTestSuite() { StartServer(json::object()); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    SocketModuleTest::SetUp();
    chat = std::make_unique<ChatModule>(auth.get(), mono.get());
    chat->SetPollInterval(kPoll);
    // The handlers are attached before Init, so the events of the first connection are heard as
    // well.
    chat->AfterNewSession.Subscribe(Event<>::Handler::From([this] { heard.Add("after new session"); }));
    chat->OnSocketConnected.Subscribe(Event<>::Handler::From([this] { heard.Add("connected"); }));
    chat->OnSocketClosed.Subscribe(Event<>::Handler::From([this] { heard.Add("closed"); }));
    chat->OnReceivedChannelMessage.Subscribe(
        Event<ChannelMessage>::Handler::From([this](ChannelMessage m) { heard.Add("message " + m.Content); }));
    chat->OnReceivedChannelPresence.Subscribe(
        Event<ChannelPresenceEvent>::Handler::From([this](ChannelPresenceEvent e) {
          // Missing joins and an empty list are different things here, so the record says "absent"
          // for the one and "0" for the other.
          heard.Add(std::string("presence joins ") + (e.Joins ? std::to_string(e.Joins->size()) : "absent"));
        }));
    chat->Init(client.get(), auth->GetSession(), mono.get(), nullptr, dispatcher.get(), true).Wait();
  }
  void TearDown() override {
    // Destroy is waited for before the module is freed, and both come before the base's TearDown,
    // since the module was given raw pointers to the fixture's objects.
    chat->Destroy().Wait();
    chat.reset();
    SocketModuleTest::TearDown();
  }
  // The first page of the channel's history, newest first.
  std::vector<std::string> History(const Channel& channel) {
    // The empty cursor starts at the newest message. One page of 10 is read, so this helper suits
    // tests that write fewer messages than that.
    const ChannelMessageList page = chat->ChatHistory(channel, 10, "").Wait();
    std::vector<std::string> contents;
    for (const ChannelMessage& m : page.Messages) contents.push_back(m.Content);
    return contents;
  }
  // Lines of that severity holding the fragment.
  size_t LinesWith(LogSeverity severity, const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : log.lines())
      n += line.severity == severity && line.text.find(fragment) != std::string::npos;
    return n;
  }
  // Turns the outcome of a call into one comparable text. The backend type is caught first,
  // because the general handler would otherwise take it too and the code would be lost. Any other
  // exception starts with "other: ", so it cannot be mistaken for a code.
  static std::string BackendErrorCode(const std::function<void()>& call) {
    try {
      call();
    } catch (const backend_base::BackendException& e) {
      return e.Code() + " " + e.what();
    } catch (const std::exception& e) {
      return std::string("other: ") + e.what();
    }
    return "no failure";
  }

  std::unique_ptr<ChatModule> chat;
  Heard heard;
};

TEST_F(ChatModuleTest, AnOperationOnAClosedSocketConnectsItFirst) {
  EXPECT_TRUE(chat->IsSocketConnected()) << "Init connects";
  const gs::SessionPtr other = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  // Closes the socket that Init opened, so the join below has to connect it again by itself. The
  // log line checked afterwards records the closed state that the operation found.
  chat->DisconnectSocketInstance().Wait();
  EXPECT_FALSE(chat->IsSocketConnected());
  const Channel direct = chat->JoinDirectChat(other->UserId()).Wait();
  EXPECT_TRUE(log.Contains("Chat GetSocket => IsConnected: False, IsConnecting: False"));
  EXPECT_TRUE(chat->IsSocketConnected());
  EXPECT_EQ(direct.Type, 2);
  EXPECT_FALSE(direct.Id.empty());
  EXPECT_TRUE(log.Contains("Joined direct chat: "));
}

TEST_F(ChatModuleTest, AChannelsKindFollowsItsRoomNameThenItsGroup) {
  struct Case {
    const char* roomName;
    const char* groupId;
    int type;
  };
  // The room name wins even when a group is set, so "lobby" with "g1" gives 1. Without a room name
  // the group gives 3, and with neither the channel is direct, type 2.
  for (const Case& c : {Case{"lobby", "g1", 1}, Case{"", "g1", 3}, Case{"lobby", "", 1}, Case{"", "", 2}}) {
    gs::Channel from;
    from.id = "c";
    from.roomName = c.roomName;
    from.groupId = c.groupId;
    EXPECT_EQ(Channel(from).Type, c.type) << "room " << c.roomName << ", group " << c.groupId;
  }
}

TEST_F(ChatModuleTest, SentTextIsEscapedJsonAndTheHistoryNeedsNoSocket) {
  const Channel room = chat->JoinChatRoom("lobby-" + testing_support::RandomHex(8)).Wait();
  EXPECT_EQ(room.Type, 1);
  // The text is wrapped as {"message":...} with its quotes and backslash escaped, while the log
  // line shows it as typed. The empty text is sent too and not skipped.
  chat->SendMessage(room, R"(x "y" \)").Wait();
  chat->SendMessage(room, "").Wait();
  EXPECT_TRUE(log.Contains(R"(Message Sent. Content: x "y" \, ChannelId: )" + room.Id));
  chat->DisconnectSocketInstance().Wait();
  // Newest first, so the empty message sent last leads the list.
  EXPECT_EQ(History(room), (std::vector<std::string>{R"({"message":""})", R"({"message":"x \"y\" \\"})"}));
  EXPECT_FALSE(chat->IsSocketConnected()) << "the history goes through the client";
}

TEST_F(ChatModuleTest, RemovingChannelMessagesReportsTheServersRefusal) {
  ChannelMessage mine;
  mine.MessageId = "m1";
  // Here the refusal sits in the reply itself: ret_code becomes the code of the thrown error and
  // msg its message.
  Reply("RemoveChannelMessages", R"({"ret_code":"13500","msg":"no","data":null})");
  EXPECT_EQ(BackendErrorCode([&] { chat->RemoveChannelMessages({mine}).Wait(); }), "13500 Code: 13500, Msg: no");
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't remove channel messages Code: 13500, Msg: no"), 1u);
  // Sender fields that were never set are sent as empty strings and not left out.
  EXPECT_EQ(BodiesOf("rpc/RemoveChannelMessages").back(),
            (json{{"remove_channel_messages", {{{"message_id", "m1"}, {"sender_id", ""}, {"sender_username", ""}}}}}));

  // A server error that carries a backend error: quiet when silent, an error line when not.
  for (const bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "not silent");
    // The counts below are per round, so lines from the previous round must go.
    log.Clear();
    // The backend error is JSON text inside the "message" string of the server's error, so it has
    // to be parsed a second time to reach code 14000.
    Reply("RemoveChannelMessages", json{{"message", R"({"code":"14000","msg":"busy","detail":null})"}}.dump(), 500);
    EXPECT_EQ(BackendErrorCode([&] { chat->RemoveChannelMessages(silent, {mine}).Wait(); }),
              "14000 Code: 14000, Msg: busy");
    // Both rounds throw the same error; silent just moves the report from an error line to an
    // information line.
    EXPECT_EQ(LinesWith(LogSeverity::Info, "FF0000"), silent ? 1u : 0u);
    EXPECT_EQ(LinesWith(LogSeverity::Error, "Code: 14000, Msg: busy"), silent ? 0u : 1u);
    EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't remove channel messages"), 0u);
  }
}

TEST_F(ChatModuleTest, OnlyTheCallersOwnMessagesAreRemovedAndAnyOtherRefusesTheWholeCall) {
  const std::string name = "lobby-" + testing_support::RandomHex(8);
  const Channel room = chat->JoinChatRoom(name).Wait();
  chat->SendMessage(room, "mine").Wait();
  // Another player writes in the same room.
  const gs::SessionPtr other = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  // A plain client socket writes as the other player, because the chat module sends as its own
  // user. It also bypasses the module's wrapping, so the message below is written as finished
  // JSON.
  auto socket = client->NewSocket();
  socket->Connect(other).Wait();
  const gs::Channel theirs = socket->JoinChat(name, gs::ChannelType::Room).Wait();
  socket->WriteChatMessage(theirs.id, R"({"message":"theirs"})").Wait();

  const ChannelMessageList page = chat->ChatHistory(room, 10, "").Wait();
  ASSERT_EQ(page.Messages.size(), 2u);
  // The first five characters are the code, which leaves the server's wording out of the check.
  EXPECT_EQ(BackendErrorCode([&] { chat->RemoveChannelMessages(page.Messages).Wait(); }).substr(0, 5), "13500");
  EXPECT_EQ(History(room).size(), 2u) << "nothing of a refused call is removed";

  std::vector<ChannelMessage> own;
  // Keeping the caller's own messages turns the refused call into an allowed one. The other
  // player's message must then be the one left.
  for (const ChannelMessage& m : page.Messages)
    if (m.SenderId == UserId()) own.push_back(m);
  chat->RemoveChannelMessages(own).Wait();
  EXPECT_EQ(History(room), (std::vector<std::string>{R"({"message":"theirs"})"}));
  socket->Close().Wait();
}

TEST_F(ChatModuleTest, PresenceWithoutJoinsKeepsThemAbsentAndPresencesCompareByWhoNotHow) {
  const Channel room = chat->JoinChatRoom("lobby-" + testing_support::RandomHex(8)).Wait();
  // Drops what joining the room may have raised, so the count below belongs to the event sent
  // next.
  heard.Clear();
  // The event names someone who left and says nothing of joins. The reply confirms that it went to
  // one receiver.
  EXPECT_EQ(server()
                .Control("POST", "/control/presence",
                         {{"channel_id", room.Id}, {"leaves", {{{"user_id", "u2"}, {"session_id", "s2"}}}}})
                .at("delivered"),
            1);
  ASSERT_TRUE(WaitFor([&] { return heard.Count("presence joins absent") == 1; }));
  EXPECT_TRUE(log.Contains("New Channel Presence Event Received: "));

  UserPresence a;
  a.SessionId = "s";
  a.UserId = "u";
  a.Username = "n";
  a.Status = "online";
  // The copy differs in status and persistence, which equality ignores, so both must hash alike
  // and a set keeps one of them. A different username makes them unequal.
  UserPresence b = a;
  b.Status = "away";
  b.Persistence = true;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<UserPresence>{}(a), std::hash<UserPresence>{}(b));
  EXPECT_EQ(std::unordered_set<UserPresence>({a, b}).size(), 1u);
  UserPresence c = a;
  c.Username = "m";
  EXPECT_NE(a, c);
  UserPresence empty;
  EXPECT_EQ(empty.Hash(), 0u) << "empty texts count 0";
}

TEST_F(ChatModuleTest, ANewSessionReopensTheSocketOnceAndAResumeAfterLogoutDoesNot) {
  // Init has already opened a socket, so the test compares with this starting count and not with
  // zero.
  const int64_t opened = OpenedSockets();
  // Logging in as another device brings a new session. The socket is closed and opened again, and
  // the count shows that this happens once.
  auth->LoginWithDeviceId("device-" + testing_support::RandomHex(16)).Wait();
  ASSERT_TRUE(WaitFor([&] { return heard.Count("after new session") == 1; }));
  EXPECT_EQ(OpenedSockets(), opened + 1);
  EXPECT_TRUE(chat->IsSocketConnected());
  EXPECT_TRUE(RequestsOf("notifications/list").empty()) << "chat lists nothing";
  EXPECT_TRUE(log.Contains("Closing game-server chat socket."));
  EXPECT_TRUE(log.Contains("Game-server Chat Socket connected."));

  auth->Logout().Wait();
  EXPECT_FALSE(chat->IsSocketConnected());
  // A resume must not reconnect while no session exists.
  chat->OnPause(false);
  // There is no event to wait for when nothing should happen, so the pause gives an unwanted
  // reconnect time to show itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(chat->IsSocketConnected());
  EXPECT_EQ(OpenedSockets(), opened + 1);
}

TEST_F(ChatModuleTest, AConnectThatFailsFailsTheOperation) {
  chat->DisconnectSocketInstance().Wait();
  // With the socket closed, the join has to connect first. The server's refusal then reaches the
  // caller of the join as ApiResponseError, and the socket stays closed.
  server().Control("POST", "/control/expire", {{"user_id", UserId()}});
  EXPECT_THROW(chat->JoinChatRoom("lobby").Wait(), gs::ApiResponseError);
  EXPECT_FALSE(chat->IsSocketConnected());
}

TEST_F(ChatModuleTest, TheHistoryPagesBackwardByItsCursorAndAnOwnMessageCanBeRemoved) {
  const Channel room = chat->JoinChatRoom("lobby-" + testing_support::RandomHex(8)).Wait();
  // Each send is waited for before the next, which fixes the order that the pages are checked
  // against.
  for (const char* text : {"one", "two", "three"}) chat->SendMessage(room, text).Wait();
  // Three messages in pages of two: the first holds "three" and "two" and gives a cursor, the
  // second holds "one". Its empty cursor marks the end of the history.
  const ChannelMessageList first = chat->ChatHistory(room, 2, "").Wait();
  ASSERT_EQ(first.Messages.size(), 2u);
  EXPECT_EQ(first.Messages.at(0).Content, R"({"message":"three"})");
  ASSERT_FALSE(first.NextCursor.empty());
  const ChannelMessageList second = chat->ChatHistory(room, 2, first.NextCursor).Wait();
  ASSERT_EQ(second.Messages.size(), 1u);
  EXPECT_EQ(second.Messages.at(0).Content, R"({"message":"one"})");
  EXPECT_TRUE(second.NextCursor.empty());

  chat->RemoveOwnMessage(first.Messages.at(0)).Wait();
  EXPECT_EQ(History(room), (std::vector<std::string>{R"({"message":"two"})", R"({"message":"one"})"}));
}

}  // namespace
