/*
 * Searches script text for the next complete call and returns views into that text, so the text
 * must outlive the result. Each "#" is a candidate: Find decodes the UTF-8 name after it, checks
 * for "(" and looks for the matching ")". The first unclosed "(" costs one scan to the end, after
 * which a table built once per Find call answers for the later ones.
 */
#include "framework/script/ScriptCallScanner.h"

#include <vector>

#include "framework/script/WordCharacters.h"

namespace {

// Marks a "(" that has no closing partner; no real index equals it.
constexpr size_t kNone = static_cast<size_t>(-1);

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at `i` and its length in bytes; a malformed sequence reads
// as one byte that is not a word character.
char32_t DecodeAt(std::string_view text, size_t i, size_t& length) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  length = 1;
  if (b0 < 0x80) return b0;
  const size_t left = text.size() - i;
  auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  if ((b0 & 0xE0) == 0xC0 && left >= 2 && IsContinuation(at(1))) {
    const char32_t c = (char32_t(b0 & 0x1F) << 6) | (at(1) & 0x3F);
    // Refuses overlong forms: C0 80 would decode to 0, which fits in one byte, while C3 A9 gives
    // 0xE9 and passes.
    if (c >= 0x80) {
      length = 2;
      return c;
    }
  } else if ((b0 & 0xF0) == 0xE0 && left >= 3 && IsContinuation(at(1)) && IsContinuation(at(2))) {
    const char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(at(1) & 0x3F) << 6) | (at(2) & 0x3F);
    // Surrogates are not valid in UTF-8, so they are refused along with overlong forms.
    if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
      length = 3;
      return c;
    }
  } else if ((b0 & 0xF8) == 0xF0 && left >= 4 && IsContinuation(at(1)) && IsContinuation(at(2)) &&
             IsContinuation(at(3))) {
    const char32_t c =
        (char32_t(b0 & 0x07) << 18) | (char32_t(at(1) & 0x3F) << 12) | (char32_t(at(2) & 0x3F) << 6) | (at(3) & 0x3F);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      length = 4;
      return c;
    }
  }
  return 0xFFFD;
}

// Where the argument text opened at `open` closes, or kNone.
size_t ScanToClose(std::string_view text, size_t open) {
  // Counts the parentheses opened after `open`: in "#A(b(c)d)" the ")" at 6 only closes the inner
  // one, and 8 is returned.
  size_t depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')') {
      if (depth == 0) return i;
      --depth;
    }
  }
  return kNone;
}

// Once a "(" at `open` has run to the end of the text unclosed, every later
// "(" is matched in one pass, so text full of unclosed calls stays linear.
class LaterMatches {
 public:
  void Build(std::string_view text, size_t open) {
    base_ = open + 1;
    // One slot per character after `open`, indexed relative to base_; a slot that is not a closed
    // "(" stays kNone.
    close_.assign(text.size() - base_, kNone);
    std::vector<size_t> stack;
    for (size_t i = base_; i < text.size(); ++i) {
      if (text[i] == '(') {
        stack.push_back(i);
      } else if (text[i] == ')' && !stack.empty()) {
        close_[stack.back() - base_] = i;
        stack.pop_back();
      }
    }
    built_ = true;
  }
  bool built() const { return built_; }
  // Valid only after Build, for a position past the "(" given to it.
  size_t CloseOf(size_t open) const { return close_[open - base_]; }

 private:
  bool built_ = false;
  size_t base_ = 0;
  std::vector<size_t> close_;
};

}  // namespace

std::optional<ScriptCall> ScriptCallScanner::Find(std::string_view text, size_t from) {
  LaterMatches later;
  size_t pos = from;
  while (pos < text.size()) {
    const size_t hash = text.find('#', pos);
    if (hash == std::string_view::npos) return std::nullopt;
    // Resuming right after this "#", not after the failed stretch, lets "#A(#B(1)" still yield B
    // with the arguments "1".
    pos = hash + 1;

    size_t i = hash + 1;
    while (i < text.size()) {
      size_t length = 0;
      if (!IsWordCharacter(DecodeAt(text, i, length))) break;
      i += length;
    }
    if (i == hash + 1 || i >= text.size() || text[i] != '(') continue;

    const size_t open = i;
    const size_t close = later.built() ? later.CloseOf(open) : ScanToClose(text, open);
    if (close == kNone) {
      if (!later.built()) later.Build(text, open);
      continue;
    }
    ScriptCall call;
    call.begin = hash;
    call.end = close + 1;
    call.name = text.substr(hash + 1, open - hash - 1);
    call.arguments = text.substr(open + 1, close - open - 1);
    return call;
  }
  return std::nullopt;
}
