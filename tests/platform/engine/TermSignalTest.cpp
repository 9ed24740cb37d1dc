#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/engine/TermSignal.h"
#include "support/EngineFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

int reportFd = -1;

void Report(char what) {
  if (write(reportFd, &what, 1) != 1) _exit(3);
}

// Says when it runs; in a stuck frame it never lets the frame end, as a
// long start-up step does.
class Signaller : public engine::Behaviour {
 public:
  explicit Signaller(bool stuck) : stuck_(stuck) {}

 protected:
  void Update() override {
    if (!reported_) Report('r');
    reported_ = true;
    while (stuck_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void OnApplicationQuit() override { Report('q'); }

 private:
  bool stuck_;
  bool reported_ = false;
};

struct Ending {
  int status = 0;
  double seconds = 0;
  bool quitHeard = false;
};

class TermSignalTest : public testing_support::EngineTest {
 protected:
  // Runs the engine in a child with the handlers installed, sends SIGTERM
  // once a frame is under way, and tells how and how soon the child ended.
  Ending TermDuring(bool stuck) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      reportFd = fds[1];
      engine::TermSignal::Install();
      engine::GameObject::Create("O")->AddComponent<Signaller>(stuck);
      engine().Run(-1);  // only the signal ends it
      engine().Shutdown();
      _exit(0);
    }
    close(fds[1]);
    char c = 0;
    EXPECT_EQ(read(fds[0], &c, 1), 1);
    EXPECT_EQ(c, 'r');
    const Clock::time_point sent = Clock::now();
    kill(pid, SIGTERM);
    Ending ending;
    while (waitpid(pid, &ending.status, WNOHANG) == 0) {
      if (Clock::now() - sent > std::chrono::seconds(30)) {
        kill(pid, SIGKILL);
        waitpid(pid, &ending.status, 0);
        ADD_FAILURE() << "still running 30 s after SIGTERM";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ending.seconds = std::chrono::duration<double>(Clock::now() - sent).count();
    while (read(fds[0], &c, 1) == 1) ending.quitHeard |= c == 'q';
    close(fds[0]);
    return ending;
  }
};

TEST_F(TermSignalTest, AStuckStepEndsSoonAfterTheGracePeriod) {
  const Ending ending = TermDuring(true);
  ASSERT_TRUE(WIFEXITED(ending.status));
  EXPECT_EQ(WEXITSTATUS(ending.status), 128 + SIGTERM);
  EXPECT_FALSE(ending.quitHeard) << "nothing ran past the stuck step";
  EXPECT_LT(ending.seconds, engine::TermSignal::kGraceSeconds + 5.0);
}

TEST_F(TermSignalTest, RunningFramesQuitTheUsualWay) {
  const Ending ending = TermDuring(false);
  ASSERT_TRUE(WIFEXITED(ending.status));
  EXPECT_EQ(WEXITSTATUS(ending.status), 0);
  EXPECT_TRUE(ending.quitHeard) << "the quit listeners (the save) ran";
}

}  // namespace
