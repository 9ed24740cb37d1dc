/*
 * Reads the live records of the running database, puts them through the serialisers and reports by
 * log line. Records finds the database, and the callers return early when it gives null, the error
 * being logged already. The round-trip commands hand RunRoundTrip a lambda over Through, which
 * writes and reads back one form, while the comparison times the writing alone through Measure.
 * The records are taken by const reference throughout, so no command here changes the database.
 */
#include "save/database/DatabaseServiceHelper.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/ReadableUtils.h"
#include "save/database/DatabaseService.h"
#include "save/database/DatabaseUtils.h"
#include "save/database/Serializer.h"
#include "services/engagement/time/ITimeService.h"

namespace {

// Gives 0 while no time service is registered, so Measure then reports a duration of zero instead
// of failing.
int64_t UtcTicks() {
  ITimeService* time = GameServices::Time();
  return time != nullptr ? time->UtcNow().ticks : 0;
}

DatabaseItems Through(Serializer serializer, const DatabaseItems& records) {
  const std::vector<uint8_t> bytes = DatabaseUtils::Serialize(serializer, records);
  return DatabaseUtils::Deserialize(serializer, bytes);
}

}  // namespace

const DatabaseItems* DatabaseServiceHelper::Records() {
  // The cast gives null both when no service is registered and when the service is another
  // implementation of the interface, so one check covers both.
  auto* database = dynamic_cast<DatabaseService*>(AppServices::Persistence());
  if (database == nullptr) {
    Dbg::LogError("The local database is not running");
    return nullptr;
  }
  return &database->GetAll();
}

void DatabaseServiceHelper::RunRoundTrip(const std::function<DatabaseItems(const DatabaseItems&)>& roundTrip,
                                         const std::string& passed, const std::string& failed,
                                         std::source_location where) {
  const DatabaseItems* records = Records();
  if (records == nullptr) return;
  try {
    const DatabaseItems result = roundTrip(*records);
    // A difference in a key, data text, date or version makes the texts differ. Writing them can
    // itself throw for a record that is not UTF-8, which ends in the catch below.
    if (DatabaseUtils::SerializeWithJson(*records) == DatabaseUtils::SerializeWithJson(result)) {
      Dbg::Log(passed, where);
      return;
    }
    Dbg::LogError(failed, where);
  } catch (const std::exception& e) {
    Dbg::LogError(failed + " " + e.what(), where);
  }
}

std::chrono::duration<double, std::milli> DatabaseServiceHelper::Measure(const std::function<void()>& step) {
  // The difference is converted to milliseconds: 25,000 ticks / 10,000 = 2.5 ms.
  const int64_t start = UtcTicks();
  step();
  // A tick is 100 ns.
  return std::chrono::duration<double, std::milli>(static_cast<double>(UtcTicks() - start) / 10'000.0);
}

void DatabaseServiceHelper::TestMessagePackSerializerConsoleTest() {
  RunRoundTrip([](const DatabaseItems& records) { return Through(Serializer::MessagePack, records); },
               "MessagePack serialization and deserialization test passed.",
               "MessagePack serialization and deserialization test failed.");
}

void DatabaseServiceHelper::TestProtobufSerializerConsoleTest() {
  RunRoundTrip([](const DatabaseItems& records) { return Through(Serializer::Protobuf, records); },
               "Protobuf serialization and deserialization test passed.",
               "Protobuf serialization and deserialization test failed.");
}

void DatabaseServiceHelper::CompareSerializersConsoleTest() {
  const DatabaseItems* records = Records();
  if (records == nullptr) return;
  for (const auto& [serializer, name] :
       {std::pair{Serializer::Json, "Json: "}, std::pair{Serializer::MessagePack, "MessagePack: "},
        std::pair{Serializer::Protobuf, "Protobuf: "}}) {
    // Caught inside the loop, so a form that fails gets its own error line and the remaining forms
    // are still measured.
    try {
      std::vector<uint8_t> bytes;
      const auto duration = Measure([&] { bytes = DatabaseUtils::Serialize(serializer, *records); });
      Dbg::Log(std::string(name) + ReadableUtils::GetReadableTimeSpan(duration) + " - " +
               ReadableUtils::GetReadableBytes(static_cast<int64_t>(bytes.size())));
    } catch (const std::exception& e) {
      Dbg::LogError(std::string(name) + e.what());
    }
  }
}
