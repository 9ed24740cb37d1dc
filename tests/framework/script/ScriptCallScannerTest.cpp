/*
 * Checks how the scanner finds a #name(arguments) call in free text, with a table of chosen cases
 * and against a slow reference search on random text. First copies a scan result into owned
 * strings and verifies its positions on the way, so the table and the random test check those too.
 * Parentheses are balanced by count alone, and quotes do not shield them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/script/ScriptCallScanner.h"
#include "platform/engine/Concat.h"

namespace {

struct Found {
  std::string name;
  std::string arguments;
  bool operator==(const Found&) const = default;
};

std::optional<Found> First(std::string_view text) {
  auto call = ScriptCallScanner::Find(text);
  if (!call) return std::nullopt;
  // The range is half-open: begin is the index of the # and end lies one past the closing
  // parenthesis.
  EXPECT_EQ(text.substr(call->begin, call->end - call->begin),
            engine::Concat("#", call->name, "(", call->arguments, ")"));
  return Found{std::string(call->name), std::string(call->arguments)};
}

TEST(ScriptCallScanner, FindsTheFirstCall) {
  struct Case {
    const char* text;
    std::optional<Found> expected;
  };
  // When a call stays open, the scan resumes behind its #: the single closing parenthesis in
  // #A(#B(#C() can only complete C. In #A("(") the quoted parenthesis counts as well, so two are
  // opened, one is closed and nothing is found.
  const std::vector<Case> cases = {
      {"#Print()", Found{"Print", ""}},
      {R"(x #A("a":1) #B())", Found{"A", R"("a":1)"}},
      {"#A(b)(c)", Found{"A", "b"}},
      {"#A((b)c)d)", Found{"A", "(b)c"}},
      {"#A(line\nbreak)", Found{"A", "line\nbreak"}},
      {"##A()", Found{"A", ""}},
      {"#a_1()", Found{"a_1", ""}},
      {"#V()", Found{"V", ""}},
      {"# A()", std::nullopt},
      {"#A ()", std::nullopt},
      {"#()", std::nullopt},
      {"#A(", std::nullopt},
      {"A()", std::nullopt},
      {"#A-B()", std::nullopt},
      // An unclosed call lets the search go on inside it.
      {"#A(#B(x)", Found{"B", "x"}},
      {"#A(#B(#C()", Found{"C", ""}},
      {"#A(\"(\")", std::nullopt},
      // Word characters in the Unicode sense.
      {"#名前()", Found{"名前", ""}},
      {"#Prïnt()", Found{"Prïnt", ""}},
      {"#e\xCC\x81()", Found{"e\xCC\x81", ""}},  // combining acute accent (Mn)
      {"#n\xD9\xA3()", Found{"n\xD9\xA3", ""}},  // Arabic-Indic digit three (Nd)
      {"#a\xE2\x80\xBF"
       "b()",
       Found{"a\xE2\x80\xBF"
             "b",
             ""}},                            // undertie (Pc)
      {"#a\xC2\xB7()", std::nullopt},         // middle dot (Po)
      {"#a\xC2\xA0()", std::nullopt},         // no-break space
      {"#\xF0\x9D\x90\x80()", std::nullopt},  // a letter beyond the BMP
      {"#\xFF()", std::nullopt},              // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(First(c.text), c.expected) << c.text;
}

TEST(ScriptCallScanner, SearchesFromAPosition) {
  const std::string text = "#A() #B(1)";
  // Position 1 lies behind the first #, so A() has lost its marker and the next candidate is the #
  // at index 5.
  auto b = ScriptCallScanner::Find(text, 1);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->name, "B");
  EXPECT_EQ(b->begin, 5u);
  EXPECT_EQ(b->end, text.size());
  EXPECT_FALSE(ScriptCallScanner::Find(text, text.size()).has_value());
}

// The call as the balancing pattern defines it, by brute force: at the first
// "#" that works, a name, "(", an argument text whose parentheses never go
// below zero and end at zero, then ")".
std::optional<Found> ByDefinition(const std::string& text) {
  // Knows ASCII only, which is narrower than the scanner but enough for the random texts, where a
  // is the only name character.
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t hash = 0; hash < text.size(); ++hash) {
    if (text[hash] != '#') continue;
    size_t open = hash + 1;
    while (open < text.size() && word(text[open])) ++open;
    if (open == hash + 1 || open >= text.size() || text[open] != '(') continue;
    // The direction of this loop does not matter. Only the parenthesis that matches the opening
    // one passes: an earlier one leaves the depth above zero, and a later one has the match inside
    // its argument text, which takes the depth to -1.
    for (size_t close = text.size(); close-- > open + 1;) {
      if (text[close] != ')') continue;
      int depth = 0;
      bool ok = true;
      for (size_t k = open + 1; k < close && ok; ++k) {
        if (text[k] == '(') ++depth;
        if (text[k] == ')') ok = --depth >= 0;
      }
      if (ok && depth == 0)
        return Found{text.substr(hash + 1, open - hash - 1), text.substr(open + 1, close - open - 1)};
    }
  }
  return std::nullopt;
}

TEST(ScriptCallScanner, AgreesWithTheBalancingDefinitionOnRandomText) {
  std::mt19937 random(2024);
  // Four of the eight places are parentheses, which makes nested and unbalanced calls frequent.
  const std::string alphabet = "#a(()) \"";
  for (int n = 0; n < 5000; ++n) {
    std::string text;
    // Lengths run from 0 to 23, so empty text is tried too.
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    EXPECT_EQ(First(text), ByDefinition(text)) << text;
  }
}

}  // namespace
