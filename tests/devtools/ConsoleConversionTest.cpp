/*
 * Checks how the console turns typed text into command arguments and how its usage lines name the
 * types. RegisterConversions adds one command per type, and nearly all of them end in Receive,
 * which leaves the formatted value in the global `received`. A test runs a line and compares that
 * value, where an empty one means that the command did not run. The enumeration is covered by a
 * property on top of the global `coin`. Both globals outlive a single test, so tests reset them
 * before relying on them.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ConsoleTestFixture.h"
#include "platform/engine/FieldTable.h"

namespace {

using testing_support::ConsoleTest;

// What the last command that ran received, as the console prints it.
std::optional<std::string> received;

// Each instantiation is a function of its own, and its parameter type decides which conversion the
// console applies.
template <class T>
void Receive(T value) {
  // The value is stored as the console would print it, so the expected texts follow the console's
  // format: 1e3 comes back as "1000" and TRUE as "True".
  received = velk::ConsoleType<T>::Format(value);
}

enum class Coin : int32_t { Soft = 0, Hard = 1, Gold = 2 };
Coin coin = Coin::Soft;
Coin GetCoin() { return coin; }
void SetCoin(Coin value) { coin = value; }
// Leaves a mark if it ever runs. The cases below expect that it does not.
void TakeCoin(Coin) { received = "ran"; }

const engine::EnumInfo& CoinNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The list has to be kept in step with Coin by hand.
  static const engine::EnumInfo names{"Coin", {{"Soft", 0}, {"Hard", 1}, {"Gold", 2}}};
  return names;
}

void RegisterConversions(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("sbyte", &Receive<int8_t>, {"v"});
  builder.VelkConsoleCommand("byte", &Receive<uint8_t>, {"v"});
  builder.VelkConsoleCommand("short", &Receive<int16_t>, {"v"});
  builder.VelkConsoleCommand("ushort", &Receive<uint16_t>, {"v"});
  builder.VelkConsoleCommand("int", &Receive<int32_t>, {"v"});
  builder.VelkConsoleCommand("uint", &Receive<uint32_t>, {"v"});
  builder.VelkConsoleCommand("long", &Receive<int64_t>, {"v"});
  builder.VelkConsoleCommand("ulong", &Receive<uint64_t>, {"v"});
  builder.VelkConsoleCommand("float", &Receive<float>, {"v"});
  builder.VelkConsoleCommand("double", &Receive<double>, {"v"});
  builder.VelkConsoleCommand("bool", &Receive<bool>, {"v"});
  builder.VelkConsoleCommand("char", &Receive<char>, {"v"});
  builder.VelkConsoleCommand("text", &Receive<std::string>, {"v"});
  builder.VelkConsoleCommand("date", &Receive<DateTime>, {"v"});
  builder.VelkConsoleCommand("coin", &TakeCoin, {"v"});
  // Unlike the `coin` command above, the property is given the table of names.
  builder.VelkConsoleProperty("coin_value", &GetCoin, &SetCoin, CoinNames());
}

TEST_F(ConsoleTest, ArgumentsConvertTheSameEverywhereAndWithinRange) {
  InitializeWith(RegisterConversions);
  struct Case {
    const char* line;
    std::optional<std::string> value;  // none: the command did not run
  };
  // The limits are tried from both sides, as with 127 and 128 for sbyte. Spaces inside quotes are
  // trimmed for a number, a thousands comma passes for double but not for int, and too large a
  // value is refused, not wrapped or turned into infinity.
  const Case cases[] = {
      {R"(int " -12 ")", "-12"},
      {"double 2,500.25", "2500.25"},
      {"double 1e3", "1000"},
      {"double -1.5E-2", "-0.015"},
      {"double .5", "0.5"},
      {"bool FaLsE", "False"},
      {"bool TRUE", "True"},
      {"sbyte 127", "127"},
      {"sbyte -128", "-128"},
      {"sbyte 128", std::nullopt},
      {"byte 255", "255"},
      {"byte 256", std::nullopt},
      {"short -32769", std::nullopt},
      {"ushort -1", std::nullopt},
      {"ushort +65535", "65535"},
      {"int 2147483648", std::nullopt},
      {"int 1.0", std::nullopt},
      {"int 1,000", std::nullopt},
      {"uint 4294967295", "4294967295"},
      {"long -9223372036854775808", "-9223372036854775808"},
      {"long 9223372036854775808", std::nullopt},
      {"ulong 18446744073709551615", "18446744073709551615"},
      {"ulong 18446744073709551616", std::nullopt},
      {"float 1e39", std::nullopt},
      {"float 0.25", "0.25"},
      {"double 1e400", std::nullopt},
      {"double ,5", std::nullopt},
      {"double 1.2.3", std::nullopt},
      {"double nan", std::nullopt},
      {"char x", "x"},
      {R"(char "")", std::nullopt},
      {"char xy", std::nullopt},
      {R"(text "a b")", "a b"},
      {"date 2026-01-02T03:04:05Z", "2026-01-02T03:04:05Z"},
      {"date tomorrow", std::nullopt},
      // An enumeration parameter never converts, by name or by number.
      {"coin Gold", std::nullopt},
      {"coin 2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Without the reset, a refused line would still show the value left by the case before it.
    received.reset();
    const std::vector<std::string> lines = Run(c.line);
    EXPECT_EQ(received, c.value);
    if (!c.value) {
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[1], "<color=red>Invalid parameters</color>");
    }
  }
}

TEST_F(ConsoleTest, AnEnumerationPropertyTakesAValueNameOrANumber) {
  // The variable is global, so it is put into a known state that differs from the first value set.
  coin = Coin::Soft;
  InitializeWith(RegisterConversions);
  // A successful assignment prints nothing beyond the echo. The property's name on its own prints
  // the value, by name.
  EXPECT_EQ(Run("coin_value Gold"), (std::vector<std::string>{"] coin_value Gold"}));
  EXPECT_EQ(coin, Coin::Gold);
  EXPECT_EQ(Run("coin_value"), (std::vector<std::string>{"] coin_value", "coin_value: Gold"}));
  Run("coin_value 1");
  EXPECT_EQ(coin, Coin::Hard);
  Run("coin_value 2");
  EXPECT_EQ(coin, Coin::Gold);
  // Value names are case-sensitive, unlike the bool texts. The coin is Gold beforehand and must
  // remain so after the refusal.
  const std::vector<std::string> refused = Run("coin_value gold");
  EXPECT_EQ(coin, Coin::Gold);
  ASSERT_GE(refused.size(), 4u);
  EXPECT_EQ(refused[1], "<color=red>Invalid parameters</color>");
  EXPECT_EQ(refused[3], "Usage: coin_value <Coin>");
}

TEST_F(ConsoleTest, UsageNamesOurTypes) {
  InitializeWith(RegisterConversions);
  const std::pair<const char*, const char*> cases[] = {
      {"sbyte", "SByte"},  {"byte", "Byte"},  {"short", "Int16"},  {"ushort", "UInt16"}, {"int", "Int32"},
      {"uint", "UInt32"},  {"long", "Int64"}, {"ulong", "UInt64"}, {"float", "Single"},  {"double", "Double"},
      {"bool", "Boolean"}, {"char", "Char"},  {"text", "String"},  {"date", "DateTime"},
  };
  for (const auto& [command, type] : cases) {
    SCOPED_TRACE(command);
    const std::vector<std::string> lines = Run(std::string("help ") + command);
    ASSERT_EQ(lines.size(), 3u);
    // The usage text is the third line and ends in a space, which the comparison includes. A
    // command lists its parameter as name and type, whereas the property above shows the type
    // alone.
    EXPECT_EQ(lines[2], std::string("Usage: ") + command + " <v:" + type + "> ");
  }
}

}  // namespace
