#pragma once

#include <string>
#include <vector>

namespace velk {

// One word of a typed line, or one double-quoted run with its quotes.
class Token {
 public:
  Token(std::string text, int startIndex, int length, int tokenIndex)
      : text_(std::move(text)), StartIndex(startIndex), Length(length), TokenIndex(tokenIndex) {}

  // Without the quotes around it.
  std::string Text() const;
  bool IsDoubleQuoted() const;
  // As typed, quotes included.
  const std::string& raw() const { return text_; }

 private:
  std::string text_;

 public:
  int StartIndex;
  int Length;
  int TokenIndex;
};

// A typed line split into tokens. With `addTokenIfHasSpaceAtTheEnd`, a line
// that ends in a space gets an empty last token there, the one being typed.
class Statement {
 public:
  Statement(std::string text, bool addTokenIfHasSpaceAtTheEnd);

  void RefreshTokens();
  // The token holding the character at `index`; below 1 the first, past all
  // the last; null without tokens.
  const Token* GetTokenAt(int index) const;
  void ReplaceToken(int tokenIndex, const std::string& value);

  const std::string& Text() const { return text_; }
  int Length() const { return static_cast<int>(tokens_.size()); }
  const Token& operator[](int index) const { return tokens_[static_cast<size_t>(index)]; }
  std::string Instruction() const { return tokens_.empty() ? std::string() : tokens_[0].Text(); }
  std::vector<std::string> Arguments() const;

 private:
  std::vector<Token> tokens_;
  bool addTokenIfHasSpaceAtTheEnd_;
  std::string text_;
};

}  // namespace velk
