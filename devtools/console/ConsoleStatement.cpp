/*
 * Splits a typed line into words and quoted runs that remember where they stand, so that one of
 * them can be replaced in place. The tokens derive from the text: a change to the text must be
 * followed by a new split, which invalidates token pointers and references taken earlier.
 */
#include "devtools/console/ConsoleStatement.h"

#include <cctype>

namespace velk {

std::string Token::Text() const {
  // Strips every quote at both ends, not just one pair; a token made only of quotes gives empty
  // text.
  size_t begin = 0;
  size_t end = text_.size();
  while (begin < end && text_[begin] == '"') ++begin;
  while (end > begin && text_[end - 1] == '"') --end;
  return text_.substr(begin, end - begin);
}

bool Token::IsDoubleQuoted() const { return !text_.empty() && (text_.front() == '"' || text_.back() == '"'); }

Statement::Statement(std::string text, bool addTokenIfHasSpaceAtTheEnd)
    : addTokenIfHasSpaceAtTheEnd_(addTokenIfHasSpaceAtTheEnd), text_(std::move(text)) {
  RefreshTokens();
}

// Matches "[^"]+"|\S+ from left to right: a closed quote with something
// inside, else a run of non-blank characters (an open quote is part of it).
void Statement::RefreshTokens() {
  tokens_.clear();
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const size_t size = text_.size();
  size_t at = 0;
  while (at < size) {
    if (blank(text_[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    if (text_[at] == '"') {
      const size_t close = text_.find('"', at + 1);
      // An empty pair of quotes is not a quoted run and falls through to the non-blank run below.
      if (close != std::string::npos && close > at + 1) end = close + 1;
    }
    if (end == at)
      while (end < size && !blank(text_[end])) ++end;
    // The line `give "big sword" 2` gives starts 0, 5 and 17 with lengths 4, 11 and 1.
    tokens_.emplace_back(text_.substr(at, end - at), static_cast<int>(at), static_cast<int>(end - at),
                         static_cast<int>(tokens_.size()));
    at = end;
  }
  if (addTokenIfHasSpaceAtTheEnd_ && !text_.empty() && text_.back() == ' ')
    tokens_.emplace_back(std::string(), static_cast<int>(size), 0, static_cast<int>(tokens_.size()));
}

const Token* Statement::GetTokenAt(int index) const {
  if (tokens_.empty()) return nullptr;
  if (index < 1) return &tokens_.front();
  // The empty last token has length 0 and matches no index, so only the fallbacks return it.
  for (const Token& token : tokens_)
    if (token.StartIndex <= index && index < token.StartIndex + token.Length) return &token;
  return &tokens_.back();
}

void Statement::ReplaceToken(int tokenIndex, const std::string& value) {
  if (tokenIndex >= 0 && tokenIndex < Length()) {
    const Token& old = tokens_[static_cast<size_t>(tokenIndex)];
    std::string replacement = value;
    if (old.IsDoubleQuoted() || value.find(' ') != std::string::npos) replacement = '"' + value + '"';
    // Completing the last token opens the next: "gi" replaced by "give" becomes "give ", which
    // gains an empty token if the flag is set.
    if (tokenIndex == Length() - 1) replacement += ' ';
    text_.replace(static_cast<size_t>(old.StartIndex), static_cast<size_t>(old.Length), replacement);
  } else if (tokenIndex >= Length()) {
    text_ += value + " ";
  }
  RefreshTokens();
}

std::vector<std::string> Statement::Arguments() const {
  std::vector<std::string> arguments;
  // Token 0 is the instruction; an empty last token counts as an empty argument.
  for (size_t i = 1; i < tokens_.size(); ++i) arguments.push_back(tokens_[i].Text());
  return arguments;
}

}  // namespace velk
