// The cloud's accounts over the wire: the account client against the real
// cloud server on loopback, its session file, the e-mail sign-in's refusals,
// the outbox and the hooks, and what the server keeps of secrets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/WholeFile.h"
#include "services/SdkTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace {

using cloud::AuthClient;
using cloud::TaskResult;
namespace Code = cloud::AuthErrorCode;

// Members are destroyed in reverse order, so the client goes before the main thread it posts to
// and the server it talks to; TearDown resets it earlier still.
class CloudAccountsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps parallel runs apart; leftovers of an earlier process with
    // the same id are removed first.
    dir = std::filesystem::temp_directory_path() / ("isles-accounts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    server->EnableTestHooks(true);
    cloud::CloudSettings settings{server.url(), server.key(), {}, main.poster()};
    settings.timeoutSeconds = 5;
    client = std::make_unique<cloud::CloudClient>(std::move(settings));
  }
  void TearDown() override {
    client.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path SessionFile() const { return dir / "cloud_session.json"; }
  // Clients made here share one session file, so a second one starts from what the first has
  // stored, as a restart would.
  std::unique_ptr<AuthClient> NewAuth() { return std::make_unique<AuthClient>(client.get(), SessionFile()); }

  // Runs one call and drains until it completes.
  TaskResult Wait(const std::function<void(cloud::Completion)>& call) {
    std::optional<TaskResult> result;
    call([&](const TaskResult& r) { result = r; });
    // Completions are posted to the main thread, so sleeping without draining would not see one.
    // The limit of 30 seconds lies well above the client's timeout of 5.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!result && std::chrono::steady_clock::now() < until) {
      main.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(result.has_value()) << "the call never completed";
    // After a timeout the test carries on with a cancelled result, already marked as failed,
    // instead of reading an empty optional.
    return result.value_or(TaskResult::Cancel());
  }
  // Zero stands for no error, as in the server's own calls used below.
  static int CodeOf(const TaskResult& result) { return result.Error() ? result.Error()->code : 0; }

  LocalServer<cloud_server::CloudServer> server;
  services_testing::MainThread main;
  std::unique_ptr<cloud::CloudClient> client;
  std::filesystem::path dir;
};

TEST_F(CloudAccountsTest, AnAnonymousSessionSurvivesARestartAndEndsWithSignOut) {
  auto auth = NewAuth();
  EXPECT_FALSE(auth->CurrentUser());
  const TaskResult up = Wait([&](auto done) { auth->SignInAnonymously(done); });
  ASSERT_TRUE(up.IsCompleted());
  ASSERT_TRUE(auth->CurrentUser());
  const std::string uid = auth->CurrentUser()->uid;
  EXPECT_EQ(uid.size(), 28u);
  EXPECT_TRUE(auth->CurrentUser()->providerIds.empty());
  EXPECT_FALSE(up.value.contains("session")) << "the session stays inside the client";

  struct stat info {};
  ASSERT_EQ(::stat(SessionFile().c_str(), &info), 0);
  // Readable and writable by the owner alone, since the file holds the session.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  auto again = NewAuth();  // the next run
  ASSERT_TRUE(again->CurrentUser());
  EXPECT_EQ(again->CurrentUser()->uid, uid);
  EXPECT_TRUE(Wait([&](auto done) { again->Reload(done); }).IsCompleted());
  // The second client took over the stored session and did not sign up again.
  EXPECT_EQ(server->CallCount("accounts/sign_up"), 1);
  ASSERT_EQ(server->Users().size(), 1u);
  EXPECT_EQ(server->Users()[0]["uid"], uid);

  again->SignOut();
  EXPECT_FALSE(again->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
  // The revoked session no longer reloads, from a copy that kept it.
  const TaskResult stale = Wait([&](auto done) { auth->Reload(done); });
  ASSERT_TRUE(stale.IsFaulted());
  EXPECT_TRUE(stale.aggregate);
  EXPECT_EQ(CodeOf(stale), Code::InvalidUserToken);
}

TEST_F(CloudAccountsTest, ASessionFileThatDoesNotReadIsKeptAsideWithOneWarning) {
  // A uid of the wrong type, JSON that breaks off, and a user without a session: parsing alone
  // would catch only the second.
  for (const std::string& text : {std::string("{\"user\": {\"uid\": 7}, \"session\": \"x\"}"), std::string("{tru"),
                                  std::string("{\"user\": {\"uid\": \"u\"}}")}) {
    SCOPED_TRACE(text);
    // Removed in each round, so the copy found at the end comes from this text and not from the
    // one before.
    std::filesystem::remove(SessionFile().string() + ".corrupt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // client reads it.
    std::ofstream(SessionFile()) << text;
    testing_support::LogCapture log;
    auto auth = NewAuth();
    EXPECT_FALSE(auth->CurrentUser());
    int warnings = 0;
    // Each comparison adds 0 or 1, which counts the warnings.
    for (const auto& line : log.lines()) warnings += line.severity == engine::LogSeverity::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
    // The unreadable text is kept byte for byte under the new name.
    EXPECT_EQ(engine::ReadWholeFile(SessionFile().string() + ".corrupt"), text);
  }
}

TEST_F(CloudAccountsTest, TheServerTellsADeletedUserFromARevokedSession) {
  auto auth = NewAuth();
  ASSERT_TRUE(Wait([&](auto done) { auth->SignInAnonymously(done); }).IsCompleted());
  const std::string uid = auth->CurrentUser()->uid;
  ASSERT_EQ(server->RevokeSessions(uid), 0);
  EXPECT_EQ(CodeOf(Wait([&](auto done) { auth->Reload(done); })), Code::InvalidUserToken);

  // A second user needs a session file of its own, or it would load the session of the first.
  auto other = std::make_unique<AuthClient>(client.get(), dir / "other.json");
  ASSERT_TRUE(Wait([&](auto done) { other->SignInAnonymously(done); }).IsCompleted());
  ASSERT_EQ(server->DeleteUser(other->CurrentUser()->uid), 0);
  // A deleted user gives another code than a revoked session, so a caller can tell the two apart.
  EXPECT_EQ(CodeOf(Wait([&](auto done) { other->Reload(done); })), Code::UserNotFound);
  EXPECT_EQ(server->DeleteUser(other->CurrentUser()->uid), Code::UserNotFound);
}

TEST_F(CloudAccountsTest, DeletingTheUserEndsTheLocalSessionAndTheServersRecord) {
  auto auth = NewAuth();
  ASSERT_TRUE(Wait([&](auto done) { auth->SignInAnonymously(done); }).IsCompleted());
  // Unlike SignOut, this removes the account as well: the session file goes and the server's user
  // list ends up empty.
  ASSERT_TRUE(Wait([&](auto done) { auth->Delete(done); }).IsCompleted());
  EXPECT_FALSE(auth->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
  EXPECT_TRUE(server->Users().empty());
}

TEST_F(CloudAccountsTest, EmailSignInRefusesWithTheClientsCodes) {
  auto owner = NewAuth();
  ASSERT_TRUE(Wait([&](auto done) { owner->SignInAnonymously(done); }).IsCompleted());
  // The last argument leaves the address unconfirmed, which the emailVerified check further down
  // relies on.
  ASSERT_EQ(server->AttachEmail(owner->CurrentUser()->uid, "ann@example.test", "s3cret-pass", false), 0);
  // A user without an address, used to try one that is taken and a password that is too short.
  auto bare = std::make_unique<AuthClient>(client.get(), dir / "bare.json");
  ASSERT_TRUE(Wait([&](auto done) { bare->SignInAnonymously(done); }).IsCompleted());

  struct Case {
    std::string email, password;
    int code;
  };
  for (const Case& c :
       {Case{"", "s3cret-pass", Code::MissingEmail}, Case{"ann@example.test", "", Code::MissingPassword},
        Case{"ann.example.test", "s3cret-pass", Code::InvalidEmail},
        Case{"bob@example.test", "s3cret-pass", Code::UserNotFound},
        Case{"ann@example.test", "wrong-pass", Code::WrongPassword}}) {
    SCOPED_TRACE(c.email + " / " + c.password);
    // A separate file keeps these attempts away from the owner's session, which is read again at
    // the end.
    auto auth = std::make_unique<AuthClient>(client.get(), dir / "signin.json");
    EXPECT_EQ(CodeOf(Wait([&](auto done) { auth->SignInWithEmail(c.email, c.password, done); })), c.code);
    // A refused sign-in leaves no user behind.
    EXPECT_FALSE(auth->CurrentUser());
  }
  EXPECT_EQ(server->AttachEmail(bare->CurrentUser()->uid, "ann@example.test", "other-pass", false),
            Code::EmailAlreadyInUse);
  EXPECT_EQ(server->AttachEmail(bare->CurrentUser()->uid, "cy@example.test", "short", false), Code::WeakPassword);

  auto auth = std::make_unique<AuthClient>(client.get(), dir / "signin.json");
  ASSERT_TRUE(Wait([&](auto done) { auth->SignInWithEmail("ann@example.test", "s3cret-pass", done); }).IsCompleted());
  // Signing in by e-mail leads to the account the address was attached to, not to a new one.
  EXPECT_EQ(auth->CurrentUser()->uid, owner->CurrentUser()->uid);
  EXPECT_EQ(auth->CurrentUser()->providerIds, std::vector<std::string>{"password"});
  EXPECT_FALSE(auth->CurrentUser()->emailVerified);

  // Only salted hashes and digests are kept.
  const std::string kept = engine::ReadWholeFile(server->stateDir() / "accounts.json");
  EXPECT_EQ(kept.find("s3cret-pass"), std::string::npos);
  // The crypt prefix of a yescrypt hash, which shows that the password was stored in hashed form.
  EXPECT_NE(kept.find("$y$"), std::string::npos);
  const std::string session = engine::ReadWholeFile(SessionFile());
  // The owner's token as the client keeps it; the server's file must not contain it in this form.
  const std::string token = nlohmann::json::parse(session)["session"];
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(kept.find(token), std::string::npos);
}

TEST_F(CloudAccountsTest, TheOutboxTokensConfirmAndResetOnceEach) {
  auto auth = NewAuth();
  ASSERT_TRUE(Wait([&](auto done) { auth->SignInAnonymously(done); }).IsCompleted());
  const std::string uid = auth->CurrentUser()->uid;
  // An anonymous user has no address to confirm, so the request is refused before one is attached.
  EXPECT_EQ(CodeOf(Wait([&](auto done) { auth->SendEmailVerification(done); })), Code::MissingEmail);
  ASSERT_EQ(server->AttachEmail(uid, "dee@example.test", "first-pass", false), 0);

  ASSERT_TRUE(Wait([&](auto done) { auth->SendEmailVerification(done); }).IsCompleted());
  ASSERT_EQ(server->Outbox().size(), 1u);
  const nlohmann::json mail = server->Outbox()[0];
  EXPECT_EQ(mail["kind"], "verify_email");
  EXPECT_EQ(mail["email"], "dee@example.test");
  EXPECT_EQ(server->ConfirmEmail(mail["token"]), 0);
  EXPECT_EQ(server->ConfirmEmail(mail["token"]), Code::UserNotFound) << "a token serves once";
  // The confirmation happened on the server; the client's copy of the user learns of it only by
  // reloading.
  ASSERT_TRUE(Wait([&](auto done) { auth->Reload(done); }).IsCompleted());
  EXPECT_TRUE(auth->CurrentUser()->emailVerified);

  EXPECT_EQ(CodeOf(Wait([&](auto done) { auth->SendPasswordResetEmail("nobody@example.test", done); })),
            Code::UserNotFound);
  ASSERT_TRUE(Wait([&](auto done) { auth->SendPasswordResetEmail("dee@example.test", done); }).IsCompleted());
  // The latest mail in the outbox; the verification mail is still there before it.
  const nlohmann::json reset = server->Outbox().back();
  EXPECT_EQ(reset["kind"], "reset_password");
  // A refused password does not use up the token: the same one works on the next line.
  EXPECT_EQ(server->ResetPassword(reset["token"], "tiny"), Code::WeakPassword);
  EXPECT_EQ(server->ResetPassword(reset["token"], "second-pass"), 0);
  auto next = std::make_unique<AuthClient>(client.get(), dir / "next.json");
  // Once the reset has gone through, the old password is wrong and the new one signs in.
  EXPECT_EQ(CodeOf(Wait([&](auto done) { next->SignInWithEmail("dee@example.test", "first-pass", done); })),
            Code::WrongPassword);
  EXPECT_TRUE(Wait([&](auto done) { next->SignInWithEmail("dee@example.test", "second-pass", done); }).IsCompleted());
}

TEST_F(CloudAccountsTest, NoAnswerIsANetworkFailureAndAGarbledReplyAnInternalCode) {
  auto auth = NewAuth();
  ASSERT_TRUE(Wait([&](auto done) { auth->SignInAnonymously(done); }).IsCompleted());
  // Spoils one reply to this call only.
  server->GarbleNext("accounts/reload");
  const TaskResult garbled = Wait([&](auto done) { auth->Reload(done); });
  EXPECT_EQ(CodeOf(garbled), cloud::ErrorCode::MalformedReply);
  // Neither a garbled reply nor, further down, a lost connection signs the user out; that takes a
  // clear answer from the server.
  EXPECT_TRUE(auth->CurrentUser()) << "a bad reply changes nothing here";

  server.Stop();
  const TaskResult down = Wait([&](auto done) { auth->Reload(done); });
  EXPECT_EQ(CodeOf(down), Code::NetworkRequestFailed);
  // A failed connection arrives as a plain error, while the refusal of a revoked session in the
  // first test is marked as aggregate.
  EXPECT_FALSE(down.aggregate);
  EXPECT_TRUE(auth->CurrentUser());
}

}  // namespace
