/*
 * Checks when, and on which thread, the log hands its lines to message callbacks. A line logged on
 * the main thread reaches them inside the log call. Lines of other threads are queued and
 * delivered on the main thread at the next frame, or when the engine stops; with no engine running
 * they go straight through. Log listeners are a separate path and hear lines of any thread at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/LogCallback.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogType;

// One delivery as the callback saw it. The thread is the one that ran the callback, not the one
// that logged, and the defaulted comparison lets whole lists be compared.
struct Heard {
  std::string message;
  std::string stackTrace;
  LogType type;
  std::thread::id thread;
  bool operator==(const Heard&) const = default;
};

// The main-thread callback of the engine's log, recorded while alive.
class Callback {
 public:
  // The callback keeps this object's address, so the object must stay in place while registered.
  // The texts are copied because views may not outlast the call. heard is declared before id_, so
  // it exists before a line can arrive.
  Callback()
      : id_(engine::Log::AddMessageCallback([this](std::string_view message, std::string_view stack, LogType type) {
          heard.push_back({std::string(message), std::string(stack), type, std::this_thread::get_id()});
        })) {}
  // Runs before heard is destroyed, so no delivery can reach a dead list.
  ~Callback() { engine::Log::RemoveMessageCallback(id_); }
  std::vector<Heard> heard;

 private:
  int id_;
};

class LogCallback : public testing_support::EngineTest {};

TEST_F(LogCallback, LinesOfTheMainThreadArriveAtOnceWithTheirKindAndStackTrace) {
  Callback callback;
  const std::thread::id main = std::this_thread::get_id();
  engine::Log::Info("info");
  engine::Log::Warning("warning");
  engine::Log::Error("error");
  engine::Log::Assert("assert", "at A\nat B");
  // The control byte in the trace arrives as the four characters \x01, while the line feed in the
  // trace above is kept.
  engine::Log::Exception("kaput", "at C\x01");
  const std::vector<Heard> expected{{"info", "", LogType::Log, main},
                                    {"warning", "", LogType::Warning, main},
                                    {"error", "", LogType::Error, main},
                                    {"assert", "at A\nat B", LogType::Assert, main},
                                    {"kaput", "at C\\x01", LogType::Exception, main}};
  EXPECT_EQ(callback.heard, expected);

  // Listeners hear asserts and exceptions as errors.
  std::vector<std::string> texts;
  for (const auto& line : log.lines()) texts.push_back(std::string(engine::ToString(line.severity)) + " " + line.text);
  const std::vector<std::string> listened{"info info", "warning warning", "error error", "error assert", "error kaput"};
  EXPECT_EQ(texts, listened);
}

TEST_F(LogCallback, LinesOfOtherThreadsArriveInOrderAtTheNextFrameOnTheMainThread) {
  Callback callback;
  std::thread worker([] {
    engine::Log::Error("first");
    engine::Log::Warning("second");
    engine::Log::Exception("third", "at worker");
  });
  // Once joined, the worker has logged all its lines, so the empty list below is no matter of
  // timing.
  worker.join();
  EXPECT_TRUE(callback.heard.empty()) << "nothing before the next frame";
  EXPECT_EQ(log.lines().size(), 3u) << "listeners hear them at once";

  RunFrames(1);
  const std::thread::id main = std::this_thread::get_id();
  const std::vector<Heard> expected{{"first", "", LogType::Error, main},
                                    {"second", "", LogType::Warning, main},
                                    {"third", "at worker", LogType::Exception, main}};
  EXPECT_EQ(callback.heard, expected);
  // A second frame shows that delivery emptied the queue.
  RunFrames(1);
  EXPECT_EQ(callback.heard.size(), 3u) << "each line once";
}

TEST_F(LogCallback, AFloodOfOtherThreadsIsBoundedAndTheDropIsReported) {
  Callback callback;
  std::thread worker([] {
    // Five lines more than the queue holds.
    for (size_t i = 0; i < engine::Log::kMaxQueuedLines + 5; ++i) engine::Log::Info(std::to_string(i));
  });
  worker.join();
  RunFrames(1);
  // The full queue plus one warning about the drop. The oldest lines are kept, so the messages run
  // from 0 to the limit less one and the last five are missing.
  ASSERT_EQ(callback.heard.size(), engine::Log::kMaxQueuedLines + 1);
  EXPECT_EQ(callback.heard.front().message, "0");
  EXPECT_EQ(callback.heard[engine::Log::kMaxQueuedLines - 1].message, std::to_string(engine::Log::kMaxQueuedLines - 1));
  EXPECT_EQ(callback.heard.back().message, "5 log lines of other threads were dropped before this frame");
  EXPECT_EQ(callback.heard.back().type, LogType::Warning);
}

TEST_F(LogCallback, ACallbackRemovedDuringADeliveryIsNotCalledAgain) {
  std::vector<std::string> second;
  int secondId = 0;
  // The first callback captures secondId by reference, because the second is not registered yet.
  // It runs first and removes the second in the middle of the delivery; at the next line it
  // removes the same id once more.
  const int firstId = engine::Log::AddMessageCallback(
      [&](std::string_view, std::string_view, LogType) { engine::Log::RemoveMessageCallback(secondId); });
  secondId = engine::Log::AddMessageCallback(
      [&](std::string_view message, std::string_view, LogType) { second.emplace_back(message); });
  engine::Log::Error("once");
  engine::Log::Error("twice");
  engine::Log::RemoveMessageCallback(firstId);
  EXPECT_TRUE(second.empty());
}

// Uses no fixture, since it has to end its engine's life itself and then log with none running.
TEST(LogCallbackWithoutEngine, LinesWaitingWhenTheEngineStopsAreHandedOverThen) {
  std::vector<std::string> heard;
  const int id = engine::Log::AddMessageCallback(
      [&](std::string_view message, std::string_view, LogType) { heard.emplace_back(message); });
  engine::Log::SetConsoleOutput(false);
  {
    // Lives only in this block, so its destruction is what delivers the waiting line.
    auto engine =
        std::make_unique<engine::Engine>(engine::EngineConfig{}, std::make_unique<engine::HeadlessBackend>(1.0 / 60.0));
    std::thread([] { engine::Log::Error("late"); }).join();
    EXPECT_TRUE(heard.empty());
  }
  EXPECT_EQ(heard, std::vector<std::string>{"late"}) << "not lost, and not left for the next engine";
  // With no engine there is no frame to wait for.
  std::thread([] { engine::Log::Error("alone"); }).join();
  // The callback writes to a local list, so it must be removed before the test returns.
  engine::Log::RemoveMessageCallback(id);
  EXPECT_EQ(heard, (std::vector<std::string>{"late", "alone"}));
}

}  // namespace
