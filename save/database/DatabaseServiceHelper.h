#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "save/database/DatabaseItem.h"

// Developer-console commands that run the local database's records through
// its serialisers and compare them. Every outcome goes to the debug log,
// nothing to the console.
class DatabaseServiceHelper {
 public:
  // "test_message_pack_serializer"
  static void TestMessagePackSerializerConsoleTest();
  // "test_protobuf_serializer"
  static void TestProtobufSerializerConsoleTest();
  // "compare_serializers": each form's duration and size.
  static void CompareSerializersConsoleTest();

  // What the compression commands share with these.

  // The database's records as they are in memory; null, with an error line,
  // when no database runs.
  static const DatabaseItems* Records();
  // `roundTrip` turns the records into what they read back as; the outcome
  // is `passed` with Dbg::Log when the JSON texts of both are equal, else
  // `failed` with Dbg::LogError, also when a step throws.
  // The lines name the class of `where`.
  static void RunRoundTrip(const std::function<DatabaseItems(const DatabaseItems&)>& roundTrip,
                           const std::string& passed, const std::string& failed,
                           std::source_location where = std::source_location::current());
  // Runs `step` and gives how long it took by the game's clock (UTC).
  static std::chrono::duration<double, std::milli> Measure(const std::function<void()>& step);
};
