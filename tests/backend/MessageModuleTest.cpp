/*
 * Drives a MessageModule against a live test server and checks its mail lists, its server calls
 * and the events it raises. Tests usually push mail through the server's control endpoint, start
 * the module, then wait until the handlers attached in MakeModule have written the expected lines
 * into a shared record. Server ids differ from run to run, so two maps translate between them and
 * the short names that the expectations use. Listing, socket traffic and queued callbacks finish
 * at their own time, which is why most checks wait for a condition first. The last test needs no
 * server and checks the rules of a single mail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/modules/message/MessageModule.h"
#include "tests/backend/SocketModuleFixture.h"

namespace {

using backend::message::Message;
using backend::message::MessageModule;
using backend::message::MessageType;
using backend_testing::Heard;
using backend_testing::json;
using backend_testing::SocketModuleTest;

// Keeps the order of the list, so a comparison checks the sequence as well as the members.
std::vector<std::string> IdsOf(const std::vector<Message>& messages) {
  std::vector<std::string> ids;
  for (const Message& m : messages) ids.push_back(m.Id);
  return ids;
}

class MessageModuleTest : public SocketModuleTest {
 protected:
  // The server is started once for the suite, so its counters can carry over from one test to the
  // next.
  static void SetUpTestSuite() { StartServer(json::object()); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    // The base must be set up first, because MakeModule takes the core, auth and time objects from
    // the fixture.
    SocketModuleTest::SetUp();
    mail = MakeModule(time.get());
  }
  void TearDown() override {
    // The module goes before the base tears down the objects it was given as raw pointers. The
    // check is for a test that has already released its module.
    if (mail) mail->Destroy().Wait();
    mail.reset();
    SocketModuleTest::TearDown();
  }

  // Takes the clock as a parameter so that a test can pass one that was never synced. The handlers
  // capture the fixture and turn each event into one line of text in heard.
  std::unique_ptr<MessageModule> MakeModule(backend::TimeModule* clock) {
    auto made = std::make_unique<MessageModule>(core.get(), auth.get(), clock);
    made->SetPollInterval(kPoll);
    MessageModule* m = made.get();
    m->AfterNewSession.Subscribe(Event<>::Handler::From([this] { heard.Add("after new session"); }));
    m->OnSocketConnected.Subscribe(Event<>::Handler::From([this] { heard.Add("connected"); }));
    m->OnSocketClosed.Subscribe(Event<>::Handler::From([this] { heard.Add("closed"); }));
    m->OnMessageReceived.Subscribe(Event<MessageType, Message>::Handler::From([this](MessageType type, Message msg) {
      // The type is written as its number and the server id is left untranslated, giving for
      // example "received -3 <id> main". The last word tells whether the handler ran on the test's
      // own thread.
      heard.Add("received " + std::to_string(static_cast<int>(type)) + " " + msg.Id +
                (std::this_thread::get_id() == mainThread ? " main" : " worker"));
    }));
    m->OnMessageListReceived.Subscribe(Event<std::vector<Message>>::Handler::From(
        [this](std::vector<Message> list) { heard.Add("listed " + Names(IdsOf(list))); }));
    m->OnMessageListFailed.Subscribe(Event<>::Handler::From([this] { heard.Add("list failed"); }));
    m->OnMessagesDeleted.Subscribe(Event<std::vector<std::string>>::Handler::From(
        [this](std::vector<std::string> ids) { heard.Add("deleted " + Names(ids)); }));
    m->OnDeleteMessagesFailed.Subscribe(Event<std::vector<std::string>>::Handler::From(
        [this](std::vector<std::string> ids) { heard.Add("delete failed " + Names(ids)); }));
    return made;
  }
  // Waits for Init, but the first listing is reported separately, so tests follow this with
  // Listed. The null argument is the analytics object.
  void Start() { mail->Init(client.get(), auth->GetSession(), mono.get(), nullptr, dispatcher.get(), true).Wait(); }
  // Counts the lines that begin with "listed", so an empty list counts as well. Searching
  // backwards from position 0 can match only at the start of a line. After heard.Clear() the count
  // begins again from zero.
  bool Listed(size_t times = 1) {
    return WaitFor([&] {
      size_t n = 0;
      for (const std::string& l : heard.Lines()) n += l.rfind("listed", 0) == 0;
      return n >= times;
    });
  }

  // Stores one notification for the player and names it.
  std::string Push(const std::string& name, int code, const json& content, const std::string& subject = "s") {
    // One notification is sent, so the reply's first id is the one to remember.
    const json pushed = server().Control(
        "POST", "/control/notify", {{"user_id", UserId()}, {"code", code}, {"subject", subject}, {"content", content}});
    const std::string id = pushed.at("ids").at(0).get<std::string>();
    // The id is known only once the request has returned. With a socket open, the mail may be
    // handled before it has a name here.
    names[id] = name;
    ids[name] = id;
    return id;
  }
  static json Mail(json fields) {
    json content = {{"image_url", ""}, {"text", "t"}, {"is_read", false}, {"is_claimed", false}};
    // The given fields overwrite the defaults and add new ones: a mail made with is_claimed true
    // ends up claimed, while its text stays "t".
    content.update(fields);
    return content;
  }
  // The names of server ids, joined; unknown ids as they are.
  std::string Names(const std::vector<std::string>& list) const {
    std::string out;
    for (const std::string& id : list) {
      if (!out.empty()) out += ",";
      const auto it = names.find(id);
      out += it == names.end() ? id : it->second;
    }
    return out;
  }
  std::vector<std::string> Ids(const std::vector<std::string>& letters) const {
    std::vector<std::string> out;
    // A name that was never pushed passes through unchanged, which lets a test send an id such as
    // "zz" that the server does not know.
    for (const std::string& l : letters) out.push_back(ids.count(l) ? ids.at(l) : l);
    return out;
  }
  // Reads the claim list from the store itself and not through the module, so it shows what was
  // really written. A missing key reads as an empty list.
  std::vector<std::string> Stored() {
    return core->GetValue(MessageModule::ClaimedMessageContentIdsKey, json::array()).get<std::vector<std::string>>();
  }

  std::unique_ptr<MessageModule> mail;
  Heard heard;
  std::map<std::string, std::string> names;  // server id -> test name
  std::map<std::string, std::string> ids;    // test name -> server id
  // Taken when the fixture is built, on the thread that runs the test body, and compared in the
  // received handler.
  const std::thread::id mainThread = std::this_thread::get_id();
};

// Pushes nine mails whose limits lie on or next to a boundary. Five are valid, one is invalid and
// three are removable, and the lists keep the order of the pushes.
TEST_F(MessageModuleTest, AListedPageIsSortedByVersionPlatformAndExpiryAndTheRemovableAreDeleted) {
  struct Case {
    const char* name;
    json limits;
    const char* list;
  };
  // With the application at 2.0, a mail that needs 2.0.1 is invalid but kept, while one that ends
  // at 1.9 can be deleted. Both version limits are inclusive, as A shows with 2.0 for each. An
  // expiry equal to the current time is still valid, and one two seconds back is removable.
  const Case cases[] = {
      {"H", json::object(), "valid"},
      {"I", {{"min_version", "2.0.1"}}, "invalid"},
      {"J", {{"max_version", "1.9"}}, "removable"},
      {"K", {{"expire_time", Iso(kNow + 1)}}, "valid"},
      {"E", {{"expire_time", Iso(kNow)}}, "valid"},  // expires this very second: not yet
      {"L", {{"platform", 1}}, "removable"},
      {"A", {{"platform", 0}, {"min_version", "2.0"}, {"max_version", "2.0"}}, "valid"},
      {"M", {{"max_version", "2.0.0"}}, "valid"},  // "2.0" is below "2.0.0"
      {"N", {{"expire_time", Iso(kNow - 2)}}, "removable"},
  };
  std::map<std::string, std::vector<std::string>> want;
  for (const Case& c : cases) {
    Push(c.name, 50, Mail(c.limits));
    want[c.list].push_back(c.name);
  }
  Start();
  ASSERT_TRUE(Listed());
  EXPECT_EQ(Names(IdsOf(mail->GetMessages())), "H,K,E,A,M");
  EXPECT_EQ(Names(IdsOf(mail->GetInvalidMessages())), "I");
  EXPECT_EQ(Names(IdsOf(mail->GetRemovableMessages())), "J,L,N");
  EXPECT_EQ(heard.Count("listed H,K,E,A,M"), 1u);
  // The removable mail goes on the server without the listing waiting for it.
  ASSERT_TRUE(WaitFor([&] { return heard.Count("deleted J,L,N") == 1; }));
  // The three ids travel in a single request, in the order of the removable list.
  EXPECT_EQ(BodiesOf("rpc/DeleteMessages"), (std::vector<json>{{{"message_ids", Ids({"J", "L", "N"})}}}));
  EXPECT_TRUE(mail->GetRemovableMessages().empty());
  // Asks the server directly instead of the module: nine pushed less three deleted leaves the five
  // valid mails and the invalid one.
  EXPECT_EQ(client->ListNotifications(auth->GetSession()).Wait().notifications.size(), 6u)
      << "the three removable mails are gone from the store";
  EXPECT_EQ(want.at("valid").size(), 5u);
}

// Uses the same two-seconds-old expiry that makes N removable in the test above. With a clock that
// has not synced, the mail is listed as valid.
TEST_F(MessageModuleTest, BeforeTheClocksFirstSyncNothingCountsAsExpired) {
  // The fixture's module was never started, so it can be dropped without Destroy. Its replacement
  // writes to the same record.
  mail.reset();
  backend::TimeModule unsynced(mono.get());
  mail = MakeModule(&unsynced);
  Push("N", 50, Mail({{"expire_time", Iso(kNow - 2)}}));
  Start();
  ASSERT_TRUE(Listed());
  EXPECT_EQ(heard.Count("listed N"), 1u);
  // The module holds a pointer to the local clock, so it has to be gone before this function
  // returns. TearDown then finds no module and skips it.
  mail->Destroy().Wait();
  mail.reset();
}

TEST_F(MessageModuleTest, InitListsTheFirstPageAndANewSessionReconnectsAndListsTwice) {
  Start();
  ASSERT_TRUE(Listed());
  EXPECT_TRUE(mail->IsSocketConnected());
  // The first page is asked for with a limit of 100 and a null cursor, in exactly one request.
  EXPECT_EQ(BodiesOf("notifications/list"), (std::vector<json>{{{"limit", 100}, {"cacheable_cursor", nullptr}}}));
  ASSERT_TRUE(WaitFor([&] { return heard.Count("connected") == 1; }));
  EXPECT_EQ(heard.Count("after new session"), 0u) << "not for the session current at Init";

  // The socket count is compared with this starting value, since earlier connections are in it
  // too.
  const int64_t opened = OpenedSockets();
  server().ClearRequests();
  // Clearing the record here makes Listed(2) below count only the listings that follow the new
  // login.
  heard.Clear();
  // The random device id gives a login that no other test has used. It replaces the session the
  // module was started with.
  auth->LoginWithDeviceId("device-" + testing_support::RandomHex(16)).Wait();
  ASSERT_TRUE(WaitFor([&] { return heard.Count("after new session") == 1 && heard.Count("connected") == 1; }));
  // Both listings must have arrived before the requests are counted, or the count could be taken
  // too early.
  ASSERT_TRUE(Listed(2));
  EXPECT_EQ(OpenedSockets(), opened + 1);
  EXPECT_EQ(RequestsOf("notifications/list").size(), 2u) << "the connected step and the new-session step";
  EXPECT_EQ(heard.Count("closed"), 1u);
  EXPECT_EQ(heard.Count("after new session"), 1u);
  EXPECT_TRUE(log.Contains("Connecting game-server message socket."));
  EXPECT_TRUE(log.Contains("Game-server Message Socket connected."));
  EXPECT_TRUE(log.Contains("Game-server Message Socket closed."));
}

TEST_F(MessageModuleTest, AServerCloseIsReportedAndOnlyAResumeWithALiveSessionReconnects) {
  Start();
  ASSERT_TRUE(Listed());
  const int64_t opened = OpenedSockets();
  // The reply gives the number of sockets closed, which shows that the player had exactly one
  // open.
  EXPECT_EQ(server().Control("POST", "/control/socket/close", {{"user_id", UserId()}}).at("closed"), 1);
  ASSERT_TRUE(WaitFor([&] { return heard.Count("closed") == 1; }));
  // Something that should not happen cannot be waited for, so the test leaves a reconnect 100 ms
  // to show itself before it checks that none did.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(mail->IsSocketConnected());
  EXPECT_EQ(OpenedSockets(), opened) << "nothing reconnects on a close";

  mail->OnPause(true);
  EXPECT_FALSE(mail->IsSocketConnected()) << "a pause does nothing";
  // False means the application resumes. The session is still alive here, so the module opens one
  // new socket.
  mail->OnPause(false);
  ASSERT_TRUE(WaitFor([&] { return mail->IsSocketConnected(); }));
  EXPECT_EQ(OpenedSockets(), opened + 1);
  EXPECT_TRUE(log.Contains("Message GetSocket => IsConnected: False, IsConnecting: False"));

  auth->Logout().Wait();
  EXPECT_FALSE(mail->IsSocketConnected()) << "a logout closes the socket";
  // The same resume as before, but now without a session, so the socket count must stay at one
  // above the start.
  mail->OnPause(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(mail->IsSocketConnected());
  EXPECT_EQ(OpenedSockets(), opened + 1) << "no reconnect after a logout";
}

// Follows claims through three places: the mail's own mark, the stored list of content ids and the
// server. P and Q share content c7, R is already claimed on the server, and F is the mail whose
// call will fail.
TEST_F(MessageModuleTest, ClaimsAreStoredBeforeTheCallAndKeptWhenItFails) {
  Push("P", 50, Mail({{"id", "c7"}}));
  Push("Q", 50, Mail({{"id", "c7"}}));
  Push("R", 50, Mail({{"id", "c8"}, {"is_claimed", true}}));
  Push("F", 50, Mail({{"id", "c9"}}));
  Start();
  ASSERT_TRUE(Listed());
  EXPECT_TRUE(mail->GetClaimedContentIds().empty());

  std::vector<std::string> outcome;
  std::vector<std::string> storedAtCall;
  server().ClearRequests();
  mail->ClaimMessages(
          Ids({"P", "Q", "R"}),
          [&](std::vector<Message> claimed, std::vector<Message> serverClaimed, std::vector<Message> local) {
            // The three lists are the mails claimed by this call, those the server already had as
            // claimed, and those claimed locally before. Joining the names lets one comparison
            // check all three.
            outcome = {Names(IdsOf(claimed)), Names(IdsOf(serverClaimed)), Names(IdsOf(local))};
          },
          [&] { outcome = {"failure"}; })
      .Wait();
  EXPECT_EQ(outcome, (std::vector<std::string>{"P,Q", "R", ""}));
  // R is left out of the request because it already carries the server's mark.
  EXPECT_EQ(BodiesOf("rpc/ClaimMessages"), (std::vector<json>{{{"message_ids", Ids({"P", "Q"})}}}));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"c7", "c7"})) << "appended once per mail";
  EXPECT_TRUE(mail->GetMessage(ids["P"]).IsClaimed);
  EXPECT_TRUE(mail->GetMessage(ids["P"]).ClaimTime.has_value());

  // All claimed on the server: the call still goes, with nothing in it.
  server().ClearRequests();
  // Empty callbacks are accepted, so a caller may leave out either one.
  mail->ClaimMessages(Ids({"R"}), {}, {}).Wait();
  EXPECT_EQ(BodiesOf("rpc/ClaimMessages"), (std::vector<json>{{{"message_ids", json::array()}}}));

  // A failed call leaves the local claim.
  Reply("ClaimMessages", R"({"ret_code":"14000","msg":"down","data":null})");
  mail->ClaimMessages(Ids({"F"}), {}, [&] { outcome = {"failure"}; }).Wait();
  EXPECT_EQ(outcome, (std::vector<std::string>{"failure"}));
  EXPECT_TRUE(mail->GetMessage(ids["F"]).IsClaimed);
  // The content id was stored although the call failed, so c9 stays in the list after the two c7
  // entries.
  EXPECT_EQ(Stored(), (std::vector<std::string>{"c7", "c7", "c9"}));

  // A new mail of a stored content counts as claimed; the server kept P's mark.
  Push("S", 50, Mail({{"id", "c7"}}));
  heard.Clear();
  // Listing again replaces the marks in memory with the server's, while the stored content ids
  // remain. F therefore loses its mark, yet c9 is still in the store.
  mail->ListMessages(100, "").Wait();
  // The store and the mark can disagree: c7 is in the stored list from the earlier claims, but the
  // server has never marked S itself.
  EXPECT_TRUE(mail->IsMessageClaimedAlready(ids["S"]));
  EXPECT_FALSE(mail->GetMessage(ids["S"]).IsClaimed);
  EXPECT_TRUE(mail->GetMessage(ids["P"]).IsClaimed) << "claimed on the server";
  EXPECT_FALSE(mail->GetMessage(ids["F"]).IsClaimed) << "its call failed";
  // Nothing is left to claim. P, Q and R are marked on the server, and the content ids of F and S
  // are in the stored list.
  EXPECT_EQ(Names(IdsOf(mail->GetClaimableMessages())), "");
}

TEST_F(MessageModuleTest, AnotherUsersReadClaimAndDeleteLeaveTheMailAlone) {
  const std::string id = Push("A1", 50, Mail({{"id", "c1"}}));
  // A second player with a session of its own, who will name a mail that belongs to the first.
  gs::SessionPtr other = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  for (const char* rpc : {"ReadMessages", "ClaimMessages", "DeleteMessages"}) {
    SCOPED_TRACE(rpc);
    const std::string reply = client->Rpc(other, rpc, json{{"message_ids", {id}}}.dump()).Wait();
    EXPECT_EQ(json::parse(reply).at("ret_code"), "0") << "ids of anyone else's are ignored, not refused";
  }
  // The module starts only after the foreign calls, so its listing shows what they left on the
  // server.
  Start();
  ASSERT_TRUE(Listed());
  // GetMessage throws for an unknown id, so this line also proves that the mail was not deleted.
  const Message mine = mail->GetMessage(id);
  EXPECT_FALSE(mine.IsClaimed);
  EXPECT_FALSE(mine.IsRead);
}

// Separates two steps of a pushed mail: it enters the list as soon as it is handled, but its event
// waits until the dispatcher is updated on the main thread.
TEST_F(MessageModuleTest, PushedMailIsQueuedForTheMainThreadAndUnreadableMailIsDropped) {
  Start();
  ASSERT_TRUE(Listed());
  Push("bad", 50, "not json");
  // Type -3 accepts plain text, while the in-game mail with code 50 above needs content that can
  // be read as JSON.
  Push("hello", -3, "hello");
  // WaitFor is enough for the list. The event needs FramesUntil, which also runs the dispatcher.
  ASSERT_TRUE(WaitFor([&] { return mail->GetMessages().size() == 1; }));
  EXPECT_EQ(heard.Count("received -3 " + ids["hello"] + " main"), 0u) << "not before the dispatcher's update";
  ASSERT_TRUE(FramesUntil([&] { return heard.Count("received -3 " + ids["hello"] + " main") == 1; }, 20));
  const Message hello = mail->GetMessage(ids["hello"]);
  EXPECT_EQ(hello.Content.Raw, "hello");
  EXPECT_FALSE(hello.Content.Id.has_value());
  // Plain text carries no version, platform or expiry limits, so nothing makes this mail invalid.
  EXPECT_TRUE(hello.IsValid(mail->AppVersion()));
  EXPECT_EQ(hello.Type, MessageType::GameServerFriendRequestAccepted);
  EXPECT_EQ(mail->GetInvalidMessages().size() + mail->GetRemovableMessages().size(), 0u) << "the bad one is dropped";
  // Received lines contain raw server ids, so a search for the id would find the dropped mail if
  // it had been announced.
  for (const std::string& l : heard.Lines()) EXPECT_EQ(l.find(ids["bad"]), std::string::npos) << l;
  EXPECT_TRUE(log.Contains("Message received => Type: GameServerFriendRequestAccepted Subject: s, Content: "));
}

TEST_F(MessageModuleTest, ReadingAndDeletingMarkTheMailAndReportInOrder) {
  Push("H", 50, Mail({{"id", "ch"}}));
  Push("D", 50, Mail(json::object()));
  Start();
  ASSERT_TRUE(Listed());

  std::vector<Message> read;
  // The unknown id "zz" is sent to the server all the same, but the callback receives only the
  // mails the module holds.
  mail->ReadMessages(Ids({"H", "zz"}), [&](std::vector<Message> marked) { read = marked; }).Wait();
  EXPECT_EQ(BodiesOf("rpc/ReadMessages"), (std::vector<json>{{{"message_ids", Ids({"H", "zz"})}}}));
  ASSERT_EQ(Names(IdsOf(read)), "H");
  const Message h = mail->GetMessage(ids["H"]);
  EXPECT_TRUE(h.IsRead);
  // This equality needs a clock that gives the same time at the marking and at the check.
  EXPECT_EQ(h.ReadTime, time->UtcNow());
  EXPECT_EQ(h.LastUpdateTime, time->UtcNow());
  EXPECT_FALSE(h.Content.IsRead) << "the content's own mark is not the module's";
  EXPECT_TRUE(mail->HasUnreadMessages()) << "D is unread";

  mail->DeleteMessages(
          Ids({"D"}), [&] { heard.Add("delete callback"); }, [&] { heard.Add("delete failure"); })
      .Wait();
  Reply("DeleteMessages", R"({"ret_code":"14000","msg":"down","data":null})");
  mail->DeleteMessages(
          Ids({"H"}), [&] { heard.Add("delete callback"); }, [&] { heard.Add("delete failure"); })
      .Wait();
  std::vector<std::string> order;
  // Keeps the lines about deletion and drops the others, such as the listing, so that the order
  // can be compared as a whole.
  for (const std::string& l : heard.Lines())
    if (l.find("delete") != std::string::npos) order.push_back(l);
  // In both outcomes the event is heard before the caller's callback.
  EXPECT_EQ(order, (std::vector<std::string>{"deleted D", "delete callback", "delete failed H", "delete failure"}));
  // D is gone after its successful deletion, and H stays because its call failed.
  EXPECT_EQ(IdsOf(mail->GetMessages()), Ids({"H"}));

  try {
    mail->GetMessage("nope");
    ADD_FAILURE() << "no such mail";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Message not found.");
  }
  EXPECT_THROW(mail->IsMessageClaimedAlready("nope"), std::runtime_error);
}

// Merely reading the claimed ids writes an empty list under the key. The module has not been
// started here, so this does not depend on Init.
TEST_F(MessageModuleTest, AFreshStoreHoldsAnEmptyClaimList) {
  EXPECT_FALSE(core->Has(MessageModule::ClaimedMessageContentIdsKey));
  EXPECT_TRUE(mail->GetClaimedContentIds().empty());
  EXPECT_TRUE(core->Has(MessageModule::ClaimedMessageContentIdsKey));
  // The fallback is null, so an empty array can only come from the store.
  EXPECT_EQ(core->GetValue(MessageModule::ClaimedMessageContentIdsKey, nullptr), json::array());
}

TEST_F(MessageModuleTest, RandomMailsArriveOnTheSocketAndTheirCallbackWaitsForTheMainThread) {
  Start();
  ASSERT_TRUE(Listed());
  bool done = false;
  mail->ReceiveRandomInGameMails(
          2, [&] { done = true; }, [&] { heard.Add("random failed"); })
      .Wait();
  // The call has completed, but no frame has run since, so the success callback is still waiting
  // in the dispatcher.
  EXPECT_FALSE(done) << "queued, not called";
  ASSERT_TRUE(WaitFor([&] { return mail->GetMessages().size() == 2; }));
  ASSERT_TRUE(FramesUntil([&] { return done; }, 20));
  ASSERT_TRUE(FramesUntil(
      [&] {
        size_t n = 0;
        // Checks both ends of the line: in-game mail has code 50, and the event must have run on
        // the main thread.
        for (const std::string& l : heard.Lines()) n += l.rfind("received 50 ", 0) == 0 && l.ends_with(" main");
        return n == 2;
      },
      20));
  for (const Message& m : mail->GetMessages()) {
    EXPECT_EQ(m.Type, MessageType::InGameMail);
    EXPECT_TRUE(m.Content.Id.has_value());
  }
  EXPECT_EQ(heard.Count("random failed"), 0u);
}

// Reads the lists over and over on the main thread while a thousand mails come in over the socket,
// so that reading and adding overlap.
TEST_F(MessageModuleTest, AThousandPushedMailsWhileTheMainThreadReadsTheLists) {
  Start();
  ASSERT_TRUE(Listed());
  server().Control(
      "POST", "/control/notify",
      {{"user_id", UserId()}, {"code", 50}, {"subject", "n{i}"}, {"count", 1000}, {"content", Mail(json::object())}});
  size_t reads = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        ++reads;
        // Reads the unread flag before the size, so each round goes through the list in two
        // different ways.
        const bool unread = mail->HasUnreadMessages();
        const size_t n = mail->GetMessages().size();
        return n == 1000 && unread;
      },
      20000));
  EXPECT_GT(reads, 0u);
}

TEST_F(MessageModuleTest, AnApplicationVersionThatDoesNotReadFailsTheStart) {
  // "two" cannot be parsed as a version. The error comes out of Init's task, and no socket is
  // opened.
  engine().application().version = "two";
  EXPECT_THROW(Start(), std::invalid_argument);
  EXPECT_FALSE(mail->IsSocketConnected());
}

TEST_F(MessageModuleTest, TheMailProceduresRefuseMalformedRequests) {
  struct Case {
    const char* rpc;
    // No value means a call without any payload, which is a different case from a payload that is
    // not JSON.
    std::optional<std::string> payload;
  };
  // The counts 0 and 101 are both refused. The other entries have the wrong type for a list, an
  // element or a member.
  const Case cases[] = {
      {"ReadMessages", std::nullopt},
      {"ClaimMessages", R"({"message_ids":"x"})"},
      {"DeleteMessages", R"({"message_ids":[1]})"},
      {"ReadMessages", "not json"},
      {"ReceiveRandomInGameMails", R"({"count":0})"},
      {"ReceiveRandomInGameMails", R"({"count":101})"},
      {"RemoveChannelMessages", R"({"remove_channel_messages":[{"message_id":3}]})"},
      {"RemoveChannelMessages", R"({"remove_channel_messages":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rpc) + " " + c.payload.value_or("(none)"));
    try {
      // Calls the client directly, because the malformed payload has to reach the server exactly
      // as written.
      client->Rpc(auth->GetSession(), c.rpc, c.payload).Wait();
      ADD_FAILURE() << "accepted";
    } catch (const gs::ApiResponseError& e) {
      // All these refusals carry the same code, 12000, within the error's message.
      EXPECT_NE(e.message.find("12000"), std::string::npos) << e.message;
    }
  }
  EXPECT_TRUE(client->ListNotifications(auth->GetSession()).Wait().notifications.empty()) << "no mail was made";
}

// Checks the expiry to the tick. At the exact time the mail is valid and not removable, and one
// tick later both answers flip.
TEST(MessageRules, AMailExpiresOneTickAfterItsExpiryAndAClaimLooksAtTheContentId) {
  const Version app = Version::Parse("2.0");
  const DateTime at = *DateTime::ParseIso("2026-05-01T12:00:00Z");
  Message mail;
  mail.ExpireTime = at;
  EXPECT_TRUE(mail.IsValid(app, at));
  EXPECT_FALSE(mail.IsRemovable(app, at));
  EXPECT_FALSE(mail.IsValid(app, DateTime{at.ticks + 1}));
  EXPECT_TRUE(mail.IsRemovable(app, DateTime{at.ticks + 1}));

  mail.Content.Id = "c1";
  // The argument is the list of content ids claimed so far. A mail is blocked when its own content
  // id is in it, whatever its message id.
  EXPECT_FALSE(mail.IsClaimable({"c1"}));
  EXPECT_TRUE(mail.IsClaimable({"c2"}));
  mail.Content.Id.reset();
  EXPECT_TRUE(mail.IsClaimable({""})) << "a mail without a content id is never locally claimed";
  mail.IsClaimed = true;
  // The mail's own mark is enough to block it, even with an empty list of claimed ids.
  EXPECT_FALSE(mail.IsClaimable({}));
}

}  // namespace
