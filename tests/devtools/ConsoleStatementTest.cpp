/*
 * Checks how a console line is split into tokens, how a caret position finds its token, and how a
 * token is replaced. The statements are built directly from text, so no engine or console is
 * needed. A flag decides whether a blank at the end opens an empty token there. Positions count
 * characters of the original text, quotes included, while a token's text leaves out the quotes
 * around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/console/ConsoleStatement.h"

namespace {

using velk::Statement;

// What a test compares of a token: its text with and without quotes, and where it lies in the
// line. The defaulted comparison checks all four fields.
struct Seen {
  std::string raw;
  std::string text;
  int start;
  int length;
  bool operator==(const Seen&) const = default;
};

// Copies the tokens into comparable values and checks on the way that each token knows its own
// index.
std::vector<Seen> TokensOf(const Statement& statement) {
  std::vector<Seen> seen;
  for (int i = 0; i < statement.Length(); ++i) {
    EXPECT_EQ(statement[i].TokenIndex, i);
    seen.push_back({statement[i].raw(), statement[i].Text(), statement[i].StartIndex, statement[i].Length});
  }
  return seen;
}

TEST(ConsoleStatementTest, SplitsOnBlanksAndKeepsClosedQuotesWhole) {
  struct Case {
    std::string text;
    bool trailingToken;
    std::vector<Seen> tokens;
  };
  // In the first line the quoted token starts at 2 and is 5 long, because both quotes count. An
  // unclosed quote does not hold words together, and a quote inside a word does not open a quoted
  // token. The empty token asked for by the flag starts at the end of the text with length 0.
  const std::vector<Case> cases = {
      {R"(a "b c" d)", false, {{"a", "a", 0, 1}, {R"("b c")", "b c", 2, 5}, {"d", "d", 8, 1}}},
      {"a ", true, {{"a", "a", 0, 1}, {"", "", 2, 0}}},
      {"a ", false, {{"a", "a", 0, 1}}},
      {"a", true, {{"a", "a", 0, 1}}},
      {R"("b c)", false, {{R"("b)", "b", 0, 2}, {"c", "c", 3, 1}}},
      {R"("" x)", false, {{R"("")", "", 0, 2}, {"x", "x", 3, 1}}},
      {R"(x"a b")", false, {{R"(x"a)", R"(x"a)", 0, 3}, {R"(b")", "b", 4, 2}}},
      {"   ", true, {{"", "", 3, 0}}},
      {"", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Statement statement(c.text, c.trailingToken);
    EXPECT_EQ(TokensOf(statement), c.tokens);
  }
  const Statement quoted(R"(say "b c)", false);
  // One quote at the start is enough, even when it is never closed.
  EXPECT_TRUE(quoted[1].IsDoubleQuoted());
  EXPECT_FALSE(quoted[0].IsDoubleQuoted());
  EXPECT_EQ(quoted.Instruction(), "say");
  EXPECT_EQ(quoted.Arguments(), (std::vector<std::string>{"b", "c"}));
}

TEST(ConsoleStatementTest, GetTokenAtFindsTheTokenUnderTheCaret) {
  const Statement statement("help  cmdlist", false);
  // help covers 0 to 3, the blanks are 4 and 5, and cmdlist starts at 6. A position below zero
  // gives the first token.
  EXPECT_EQ(statement.GetTokenAt(-3)->TokenIndex, 0);
  EXPECT_EQ(statement.GetTokenAt(3)->TokenIndex, 0);
  EXPECT_EQ(statement.GetTokenAt(6)->TokenIndex, 1);
  // Between tokens and past the end: the last one.
  EXPECT_EQ(statement.GetTokenAt(5)->TokenIndex, 1);
  EXPECT_EQ(statement.GetTokenAt(40)->TokenIndex, 1);
  // Without tokens there is nothing to point at, so the result is null.
  EXPECT_EQ(Statement("", false).GetTokenAt(0), nullptr);
}

TEST(ConsoleStatementTest, ReplaceTokenKeepsQuotesAndSpacing) {
  struct Case {
    std::string text;
    bool trailingToken;
    int index;
    std::string value;
    std::string after;
  };
  // A value with a blank gains quotes, and quotes already there stay. Replacing the last token
  // adds a blank after it. An index past the end appends the value directly to the text, so "help"
  // with "x" becomes "helpx "; a negative index changes nothing.
  const std::vector<Case> cases = {
      {R"(say "old" x)", false, 1, "new", R"(say "new" x)"},
      {"say old x", false, 1, "a b", R"(say "a b" x)"},
      {"say old", false, 1, "new", "say new "},
      {"help ", true, 1, "cmdlist", "help cmdlist "},
      {"help ", false, 1, "cmdlist", "help cmdlist "},
      {"help", false, 3, "x", "helpx "},
      {"help", false, -1, "x", "help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " <- " + c.value);
    Statement statement(c.text, c.trailingToken);
    statement.ReplaceToken(c.index, c.value);
    EXPECT_EQ(statement.Text(), c.after);
  }
  Statement retokenized("say old", false);
  retokenized.ReplaceToken(1, "a b");
  // The tokens are rebuilt after the replacement, and the added quotes keep "a b" as one.
  ASSERT_EQ(retokenized.Length(), 2);
  EXPECT_EQ(retokenized[1].Text(), "a b");
}

}  // namespace
