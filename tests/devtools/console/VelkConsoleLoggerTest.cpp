#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "devtools/console/VelkConsoleLogger.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/LogCallback.h"
#include "support/EngineFixture.h"
#include "ui/utils/ConsoleLog.h"

namespace {

using engine::LogType;

// 2026-12-30T12:00:00Z, as the mirrored lines write it.
constexpr double kClock = 1798632000.0;
constexpr const char* kClockText = "12/30/2026 12:00:00";

// What a screen showing the console would have received.
struct Screen {
  void OnLogChanged(const VelkConsoleLogger& sender, const std::string& text) {
    senders.push_back(&sender);
    texts.push_back(text);
    sameText = sameText && &text == &sender.Content();
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<const VelkConsoleLogger*> senders;
  std::vector<std::string> texts;
  std::vector<std::thread::id> threads;
  bool sameText = true;
};

class ConsoleLogger : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().wallClock().SetManual(kClock);
  }
};

TEST_F(ConsoleLogger, AFreshTextIsTheBannerWithTheApplicationsNameAndVersion) {
  engine().application().version = "4.5.6";
  const VelkConsoleLogger logger;
  EXPECT_EQ(logger.Content(),
            "\n\n\n<b><color=#ED184A>Velk Console v1.1.2</color></b>\nisles - 4.5.6\n\n"
            "type 'cmdlist' to see all commands\ntype 'help <cmd>' to see info about <cmd>\n\n");
}

TEST_F(ConsoleLogger, MirrorsTheEngineKindsOfItsMask) {
  const std::string stamp = std::string("[Engine] [") + kClockText + "]\n";
  struct Case {
    const char* name;
    EngineLogType mask;
    LogType type;
    const char* stackTrace;
    std::string added;
  };
  const Case cases[] = {
      {"an error", EngineLogType::Error, LogType::Error, "s", "<color=red>" + stamp + "msg\ns</color>\n"},
      {"an exception", EngineLogType::Error, LogType::Exception, "at A\nat B",
       "<color=red>" + stamp + "msg\nat A\nat B</color>\n"},
      {"a warning, unmasked", EngineLogType::Error, LogType::Warning, "", ""},
      {"information, unmasked", EngineLogType::Error, LogType::Log, "", ""},
      {"an assert", EngineLogType::Error, LogType::Assert, "", ""},
      {"an error, unmasked", EngineLogType::Warning | EngineLogType::Log, LogType::Error, "s", ""},
      {"an exception, unmasked", EngineLogType::Warning | EngineLogType::Log, LogType::Exception, "s", ""},
      {"a warning", EngineLogType::Warning | EngineLogType::Log, LogType::Warning, "s", stamp + "msg\n"},
      {"information", EngineLogType::Warning | EngineLogType::Log, LogType::Log, "", stamp + "msg\n"},
      {"an assert, whatever the mask", EngineLogType::Error | EngineLogType::Warning | EngineLogType::Log,
       LogType::Assert, "s", ""},
      {"nothing", EngineLogType::None, LogType::Error, "s", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VelkConsoleLogger logger(c.mask);
    const std::string before = logger.Content();
    engine::Log::Write(c.type, "msg", c.stackTrace);
    EXPECT_EQ(logger.Content(), before + c.added);
  }
}

TEST_F(ConsoleLogger, TheMaskIsReadFlagByFlag) {
  const VelkConsoleLogger logger(EngineLogType::Warning | EngineLogType::Log);
  EXPECT_TRUE(logger.IsLogLevel(EngineLogType::Warning));
  EXPECT_TRUE(logger.IsLogLevel(EngineLogType::Warning | EngineLogType::Log));
  EXPECT_FALSE(logger.IsLogLevel(EngineLogType::Error));
  EXPECT_FALSE(logger.IsLogLevel(EngineLogType::Error | EngineLogType::Warning)) << "every flag must be set";
  EXPECT_TRUE(VelkConsoleLogger().IsLogLevel(EngineLogType::Error)) << "errors by default";
  EXPECT_FALSE(VelkConsoleLogger().IsLogLevel(EngineLogType::Warning));
}

TEST_F(ConsoleLogger, AnErrorOfAWorkerThreadArrivesAtTheNextFrameOnTheMainThread) {
  VelkConsoleLogger logger;
  Screen screen;
  logger.OnLogChanged += {&screen, &Screen::OnLogChanged};
  const std::string before = logger.Content();
  std::thread([] { Dbg::LogErrorAsync("worker failed"); }).join();
  EXPECT_EQ(logger.Content(), before) << "not before the next frame";

  RunFrames(1);
  const std::string added = logger.Content().substr(before.size());
  EXPECT_EQ(added.rfind(std::string("<color=red>[Engine] [") + kClockText + "]\n[-1] ", 0), 0u) << added;
  EXPECT_NE(added.find("worker failed\n</color>\n"), std::string::npos) << added;
  EXPECT_EQ(screen.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  logger.OnLogChanged -= {&screen, &Screen::OnLogChanged};
}

TEST_F(ConsoleLogger, ClearEmptiesTheTextAndLinesFollowInTheirColour) {
  VelkConsoleLogger& logger = VelkConsole::Logger();
  Screen screen;
  logger.OnLogChanged += {&screen, &Screen::OnLogChanged};
  VelkConsoleLogger::Clear();
  logger.Log("x");
  EXPECT_EQ(logger.Content(), "x\n");
  logger.LogError("<b>x</b>");
  EXPECT_EQ(logger.Content(), "x\n<color=red><b>x</b></color>\n");
  logger.OnLogChanged -= {&screen, &Screen::OnLogChanged};

  EXPECT_EQ(screen.texts, (std::vector<std::string>{"", "x\n", "x\n<color=red><b>x</b></color>\n"}));
  EXPECT_EQ(screen.senders, (std::vector<const VelkConsoleLogger*>(3, &logger)));
  EXPECT_TRUE(screen.sameText) << "the handlers get the logger's own text";
  VelkConsoleLogger::Clear();
}

TEST_F(ConsoleLogger, ItsOwnLinesNeverReachTheEngineLog) {
  VelkConsoleLogger logger(EngineLogType::Warning | EngineLogType::Log);
  Dbg::isLoggable = true;
  log.Clear();
  const std::string before = logger.Content();
  logger.Log("y");
  logger.LogError("e");
  Dbg::isLoggable = false;
  EXPECT_EQ(logger.Content(), before + "y\n<color=red>e</color>\n") << "one line each, not mirrored back";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConsoleLogger, IsTheCoresConsoleLog) {
  VelkConsoleLogger& logger = VelkConsole::Logger();
  VelkConsoleLogger::Clear();
  {
    // A logger made beside it gives the place back when it goes.
    const VelkConsoleLogger other;
  }
  log.Clear();
  ConsoleLog::Write("w");
  ConsoleLog::WriteError("z");
  EXPECT_EQ(logger.Content(), "w\n<color=red>z</color>\n");
  EXPECT_TRUE(log.lines().empty());
  VelkConsoleLogger::Clear();
}

}  // namespace
