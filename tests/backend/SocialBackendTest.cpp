/*
 * Starts a whole backend service with the mail module added and follows it from start-up to
 * destruction. The module is added and its event subscribed before OnInit, then the test waits for
 * the socket and checks both the recorded requests and the server's own count of open sockets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "backend/core/BackendService.h"
#include "backend/modules/message/MessageModule.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend::message::MessageModule;
using backend_testing::json;
using backend_testing::SessionTest;

// The mail module as a host adds it: started by the backend service with the
// server's module list, after its own device login.
class SocialBackendTest : public SessionTest {
 protected:
  static void SetUpTestSuite() {
    json modules = StartUpModules();
    modules.push_back({{"id", "message"}, {"is_available", true}, {"config", json::object()}});
    StartServer({{"modules", modules}});
  }
  static void TearDownTestSuite() { StopServer(); }
};

TEST_F(SocialBackendTest, TheBackendsStartUpConnectsTheMailSocketAndListsTheMail) {
  engine().application().version = "2.0";
  backend::BackendService service(mono.get(), nullptr, core.get(), nullptr, dispatcher.get(), server().Params(), false,
                                  false, settings);
  backend::AuthModule& auth = service.GetModule<backend::AuthModule>();
  MessageModule& mail =
      service.AddModule(std::make_unique<MessageModule>(core.get(), &auth, &service.GetModule<backend::TimeModule>()));
  mail.SetPollInterval(std::chrono::milliseconds(10));
  bool listed = false;
  // Subscribed before OnInit, since the event may be raised during start-up and a later subscriber
  // would miss it.
  mail.OnSocketConnected.Subscribe(Event<>::Handler::From([&] { listed = true; }));

  service.OnInit();
  ASSERT_TRUE(WaitFor([&] { return service.IsInitialized(); }));
  ASSERT_TRUE(WaitFor([&] { return listed && mail.IsSocketConnected(); }));
  EXPECT_EQ(RequestsOf("notifications/list").size(), 1u);
  EXPECT_EQ(server().Control("GET", "/control/sockets").at("open"), 1);
  service.OnDestroy();
  // OnDestroy may return before the service is done, so the socket is asked about after DESTROYED
  // is reached.
  ASSERT_TRUE(WaitFor([&] { return service.GetStatus() == ServiceStatus::DESTROYED; }));
  EXPECT_FALSE(mail.IsSocketConnected());
}

}  // namespace
