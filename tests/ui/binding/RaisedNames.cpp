/*
 * Finds the property names that C++ sources raise, by reading their text instead of running them.
 * AddSource turns a file into tokens, and Parser cuts those into functions and notes each class's
 * bases. The first query then runs Analyse: BodyReader reads each body's raises and calls, and a
 * loop spreads the helper mark to functions that pass their own parameter on. RaisedBy joins the
 * direct raises with the literals handed to helpers. Bodies, arguments and loop ranges are index
 * pairs into their file's token list, so they mean nothing without that file's Parsed.
 */
#include "ui/binding/RaisedNames.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace raised_names {

namespace {

constexpr const char* kRaise = "OnPropertyChanged";

struct Token {
  // A character literal is stored as Number with its quotes, so ':' or '{' in the source is not
  // mistaken for punctuation.
  enum Kind { Ident, String, Number, Punct } kind = Punct;
  std::string text;  // a string literal's contents, without quotes
  int line = 0;
};

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// C++ as tokens: comments and preprocessor lines dropped, adjacent string
// literals joined, "::" and "->" kept whole. The lines of a directive that
// mentions a raise (a macro that raises) go to `raisingDirectives`.
std::vector<Token> Tokenize(const std::string& s, std::vector<int>& raisingDirectives) {
  std::vector<Token> out;
  int line = 1;
  bool lineStart = true;
  size_t i = 0;
  const size_t n = s.size();
  // Blanks and comments add no token, so "Event" "Entity" becomes the single literal EventEntity
  // even across lines. It keeps the line of its first piece.
  auto pushString = [&](std::string text, int at) {
    if (!out.empty() && out.back().kind == Token::String) {
      out.back().text += text;
      return;
    }
    out.push_back({Token::String, std::move(text), at});
  };
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {
      const size_t start = i;
      const int at = line;
      while (i < n && s[i] != '\n') {
        // A backslash before the line end carries the directive on. That newline is counted here
        // because the main loop won't see it; the one that ends the directive is left for the main
        // loop to count.
        if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
      if (s.substr(start, i - start).find(kRaise) != std::string::npos) raisingDirectives.push_back(at);
      continue;
    }
    lineStart = false;
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
        if (s[i] == '\n') ++line;
        ++i;
      }
      i += 2;
      continue;
    }
    if (IsIdentStart(c)) {
      size_t j = i;
      while (j < n && IsIdentChar(s[j])) ++j;
      std::string word = s.substr(i, j - i);
      // In R"x(a"b)x" the delimiter is x, so the literal ends at )x" and its text is a"b. Reading
      // it as a plain string would stop at the inner quote and turn the rest into stray tokens.
      // Newlines inside the text are added to the line count here, as the main loop jumps over
      // them.
      const bool raw = word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR";
      if (j < n && s[j] == '"' && raw) {
        const size_t open = s.find('(', j);
        const std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
        const size_t end = s.find(close, open);
        const std::string text = s.substr(open + 1, end - open - 1);
        const int at = line;
        line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        pushString(text, at);
        i = end + close.size();
        continue;
      }
      // Drops the encoding prefix and leaves the index on the quote, so the next round reads an
      // ordinary literal.
      if (j < n && s[j] == '"' && (word == "u8" || word == "L" || word == "u" || word == "U")) {
        i = j;
        continue;
      }
      out.push_back({Token::Ident, std::move(word), line});
      i = j;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      size_t j = i;
      // The quote is accepted as a digit separator: 1'000 stays one number instead of starting a
      // character literal. A sign belongs to the number only after an exponent letter, as in 1e-5.
      while (j < n && (IsIdentChar(s[j]) || s[j] == '.' || s[j] == '\'' ||
                       ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
        ++j;
      out.push_back({Token::Number, s.substr(i, j - i), line});
      i = j;
      continue;
    }
    if (c == '"') {
      std::string text;
      size_t j = i + 1;
      while (j < n && s[j] != '"') {
        // Takes the escaped character without its backslash, so an escaped quote joins the text
        // and does not end the literal.
        if (s[j] == '\\' && j + 1 < n) {
          text += s[j + 1];
          j += 2;
          continue;
        }
        text += s[j++];
      }
      pushString(std::move(text), line);
      i = j + 1;
      continue;
    }
    if (c == '\'') {
      size_t j = i + 1;
      while (j < n && s[j] != '\'') j += s[j] == '\\' ? 2 : 1;
      out.push_back({Token::Number, s.substr(i, j + 1 - i), line});
      i = j + 1;
      continue;
    }
    // With "::" kept whole, a lone ":" can mark a base list, a constructor's initialisers or a
    // range-for. With "->" kept whole, its ">" does not close a template's angle bracket. A ">>"
    // does become two tokens, which lets nested template arguments close one by one.
    if ((c == ':' && i + 1 < n && s[i + 1] == ':') || (c == '-' && i + 1 < n && s[i + 1] == '>')) {
      out.push_back({Token::Punct, s.substr(i, 2), line});
      i += 2;
      continue;
    }
    out.push_back({Token::Punct, std::string(1, c), line});
    ++i;
  }
  return out;
}

// String tokens are ruled out because their quotes are gone: a literal "(" would otherwise pass
// for a bracket.
bool Is(const Token& t, const char* text) { return t.kind != Token::String && t.text == text; }

// The index of the token that closes the bracket opened at `open`.
size_t Matching(const std::vector<Token>& t, size_t open, size_t end) {
  // Counts only the bracket kind found at `open`, and treats any opener other than the three
  // listed as "<". Without a partner it returns `end`, so callers that step on from the result
  // leave their loops.
  const std::string& o = t[open].text;
  const char* close = o == "(" ? ")" : o == "[" ? "]" : o == "{" ? "}" : ">";
  int depth = 0;
  for (size_t i = open; i < end; ++i) {
    if (t[i].kind != Token::Punct) continue;
    if (t[i].text == o) ++depth;
    if (t[i].text == close && --depth == 0) return i;
  }
  return end;
}

using Range = std::pair<size_t, size_t>;  // [first, last)

// The top-level, comma-separated parts of [first, last).
std::vector<Range> SplitTopLevel(const std::vector<Token>& t, size_t first, size_t last, bool angles) {
  // `angles` is set for declarations, where the comma in std::map<A, B> m must not split. It is
  // off for call arguments and braced lists, where "<" may be a comparison. An empty range gives
  // no parts, so a call F() has zero arguments, and a trailing comma adds no empty part.
  std::vector<Range> parts;
  int depth = 0;
  size_t start = first;
  for (size_t i = first; i < last; ++i) {
    if (t[i].kind != Token::Punct) continue;
    const std::string& x = t[i].text;
    if (x == "(" || x == "[" || x == "{" || (angles && x == "<")) ++depth;
    if (x == ")" || x == "]" || x == "}" || (angles && x == ">")) --depth;
    if (x == "," && depth == 0) {
      parts.emplace_back(start, i);
      start = i + 1;
    }
  }
  if (start < last) parts.emplace_back(start, last);
  return parts;
}

// The name before a qualifier "::" that ends at `colons`, template
// arguments dropped ("UIFrame<T>::" is UIFrame).
std::string QualifierBefore(const std::vector<Token>& t, size_t colons, size_t first) {
  if (colons == first) return {};
  size_t i = colons - 1;
  if (Is(t[i], ">")) {
    int depth = 0;
    // Walks back over nested angle brackets to the "<" that opens them, then the name is the token
    // before it. Reaching `first` too early means there is no name, and the result is empty.
    for (;; --i) {
      if (Is(t[i], ">")) ++depth;
      if (Is(t[i], "<") && --depth == 0) break;
      if (i == first) return {};
    }
    if (i == first) return {};
    --i;
  }
  return t[i].kind == Token::Ident ? t[i].text : std::string();
}

// An unnamed parameter is kept with an empty name, because positions and counts must still line up
// with a call's arguments.
struct Parameter {
  std::string name;
  bool hasDefault = false;
};

// The argument ranges index the tokens of the file that holds the call, not those of the callee's
// file.
struct Call {
  std::string callee;
  std::vector<Range> args;
  int line = 0;
};

struct Function {
  std::string cls;  // empty: a free function
  std::string name;
  std::vector<Parameter> params;
  size_t begin = 0, end = 0;  // the body's tokens
  // What the body says, filled by the analysis.
  std::vector<Raise> raises;
  std::vector<Unresolved> unresolved;
  // Index into `params` of the parameter whose value gets raised. BodyReader sets it for a raise
  // in the body itself, Analyse for a parameter passed on to another helper.
  std::optional<size_t> helperParameter;
  std::vector<Call> calls;
  std::vector<Call> otherCalls;  // on another object ("x->Name(")
};

// The functions refer to `tokens` by index, so the token list must stay as it is once the file is
// parsed.
struct Parsed {
  std::string file;
  std::vector<Token> tokens;
  std::vector<Function> functions;
  // Raises the scan cannot place in a body it reads.
  std::vector<Unresolved> unread;
};

std::vector<Parameter> ParametersOf(const std::vector<Token>& t, size_t open, size_t close) {
  std::vector<Parameter> params;
  for (auto [a, b] : SplitTopLevel(t, open + 1, close, true)) {
    Parameter p;
    size_t last = b;
    for (size_t i = a; i < b; ++i)
      if (Is(t[i], "=")) {
        p.hasDefault = true;
        last = i;
        break;
      }
    // The name is the last identifier before "=" or the end, and it needs something in front of
    // it. So const std::string& name = "x" gives name with a default, while a bare int gives an
    // unnamed parameter.
    if (last > a + 1 && t[last - 1].kind == Token::Ident) p.name = t[last - 1].text;
    // F(void) takes no arguments, so counting void as a parameter would make the arity 1 instead
    // of 0.
    if (last == a + 1 && Is(t[a], "void")) continue;
    params.push_back(std::move(p));
  }
  return params;
}

// Skips a template header and attributes, then expects the class keyword at once. A head that
// starts with enum therefore fails the test, even in the form enum class. On success `keyword` is
// where the search for the class's name begins.
bool StartsClass(const std::vector<Token>& t, size_t first, size_t last, size_t& keyword) {
  size_t i = first;
  if (i < last && Is(t[i], "template") && i + 1 < last && Is(t[i + 1], "<")) i = Matching(t, i + 1, last) + 1;
  while (i < last && (Is(t[i], "[") || Is(t[i], "alignas"))) i = Matching(t, Is(t[i], "[") ? i : i + 1, last) + 1;
  if (i < last && (Is(t[i], "class") || Is(t[i], "struct") || Is(t[i], "union"))) {
    keyword = i;
    return true;
  }
  return false;
}

// Splits a file's tokens into functions: member functions defined in a class
// body or out of it, free functions, and any other braced code outside a
// function (an initialiser that may hold a lambda), which belongs to its
// class or to none.
class Parser {
 public:
  explicit Parser(Parsed& p, std::map<std::string, std::set<std::string>>& bases)
      : p_(p), t_(p.tokens), bases_(bases) {}

  void Run() { Scope(0, t_.size(), std::string()); }

 private:
  // Declarations in [first, last), inside class `cls` (empty: a namespace).
  void Scope(size_t first, size_t last, const std::string& cls) {
    // `head` is the first token of the declaration being read. At a "{" the tokens from `head` up
    // to the brace tell what is being opened, so each finished declaration has to move it on.
    size_t head = first;
    for (size_t i = first; i < last; ++i) {
      const Token& x = t_[i];
      if (x.kind != Token::Punct) {
        // Without this step the head of a nested class after "public:" would begin with public,
        // and StartsClass would miss the class keyword.
        if (x.kind == Token::Ident && (x.text == "public" || x.text == "private" || x.text == "protected") &&
            i + 1 < last && Is(t_[i + 1], ":")) {
          head = i + 2;
          ++i;
        }
        continue;
      }
      if (x.text == ";" || x.text == "}") {
        head = i + 1;
        continue;
      }
      // Skips the whole group, so the braces of a default argument such as Options o = {} open no
      // body.
      if (x.text == "(" || x.text == "[") {
        i = Matching(t_, i, last);
        continue;
      }
      if (x.text != "{") continue;
      // In Foo() : a_{1}, b_(2) { ... } the first brace is jumped and `head` stays at Foo. When
      // the body's brace comes, the whole constructor head is still there to be read.
      if (IsMemberInitializer(head, i)) {
        i = Matching(t_, i, last);
        continue;
      }
      const size_t close = Matching(t_, i, last);
      Open(head, i, close, cls);
      i = close;
      head = close + 1;
      // A class's body ends with ";", a function's does not.
    }
  }

  // Whether the "{" at `brace` is a braced member initialiser of a
  // constructor's list rather than its body.
  bool IsMemberInitializer(size_t head, size_t brace) const {
    if (brace == head) return false;
    const Token& before = t_[brace - 1];
    // An initialiser's brace follows a member's name or a base's template arguments. A body's
    // brace follows ")" or the "}" of the last initialiser, so it is not caught here.
    if (before.kind != Token::Ident && !Is(before, ">")) return false;
    return InitializerColon(head, brace).has_value();
  }

  // A constructor's ":" right after its parameter list, if the head has one.
  std::optional<size_t> InitializerColon(size_t head, size_t end) const {
    for (size_t i = head; i + 1 < end; ++i)
      if (Is(t_[i], ")") && Is(t_[i + 1], ":")) return i + 1;
    return std::nullopt;
  }

  // Decides what a braced block is. A namespace or extern "C" block is scanned again with no
  // class, a class has its bases recorded and is scanned under its own name, and anything else is
  // stored as a Function for BodyReader. Nested classes go by their own unqualified name.
  void Open(size_t head, size_t brace, size_t close, const std::string& cls) {
    bool isNamespace = false;
    for (size_t i = head; i < brace; ++i)
      if (Is(t_[i], "namespace") || (Is(t_[i], "extern") && i + 1 < brace && t_[i + 1].kind == Token::String))
        isNamespace = true;
    if (isNamespace) {
      Scope(brace + 1, close, std::string());
      return;
    }
    size_t keyword = 0;
    if (StartsClass(t_, head, brace, keyword)) {
      std::string name;
      size_t i = keyword + 1;
      // The last identifier before the ":" wins, so class EXPORT Foo final : public Bar gives Foo.
      // Template arguments and attributes are jumped, so their identifiers cannot take its place.
      for (; i < brace && !Is(t_[i], ":"); ++i) {
        if (Is(t_[i], "<")) {
          i = Matching(t_, i, brace);
          continue;
        }
        if (Is(t_[i], "[")) {
          i = Matching(t_, i, brace);
          continue;
        }
        if (t_[i].kind == Token::Ident && t_[i].text != "final" && t_[i].text != "alignas") name = t_[i].text;
      }
      if (i < brace) {
        // Each base is reduced to its last name: public ns::Base<T> is recorded as Base. Splitting
        // with angles keeps Base<A, B> in one part. The map is shared by all files, so bases read
        // from a header also serve the source file that defines the members.
        for (auto [a, b] : SplitTopLevel(t_, i + 1, brace, true)) {
          std::string base;
          for (size_t k = a; k < b; ++k) {
            if (Is(t_[k], "<")) k = Matching(t_, k, b);
            if (k < b && t_[k].kind == Token::Ident && t_[k].text != "public" && t_[k].text != "protected" &&
                t_[k].text != "private" && t_[k].text != "virtual")
              base = t_[k].text;
          }
          if (!base.empty()) bases_[name].insert(base);
        }
      }
      Scope(brace + 1, close, name);
      return;
    }
    Function f;
    f.cls = cls;
    f.begin = brace + 1;
    f.end = close;
    // The parameter list: the one before a constructor's ":", else the last
    // parenthesised group of the head.
    std::optional<size_t> open, closeParen;
    const std::optional<size_t> colon = InitializerColon(head, brace);
    // For Foo(int a) : b_(a) { the search ends at the ":", so (int a) is taken as the parameter
    // list and not (a).
    const size_t limit = colon ? *colon : brace;
    for (size_t i = head; i < limit; ++i) {
      if (Is(t_[i], "<") && i > head && t_[i - 1].kind == Token::Ident && t_[i - 1].text == "template") {
        i = Matching(t_, i, limit);
        continue;
      }
      if (Is(t_[i], "(")) {
        open = i;
        closeParen = Matching(t_, i, limit);
        i = *closeParen;
      }
    }
    if (open) {
      // Steps back over an operator's symbols to the word before them. In bool T::operator==(const
      // T& o) it passes both "=" tokens, names the function operator and finds the qualifier T.
      size_t nameAt = *open;
      while (nameAt > head && t_[nameAt - 1].kind == Token::Punct && !Is(t_[nameAt - 1], "::") &&
             !Is(t_[nameAt - 1], ">") && !Is(t_[nameAt - 1], "]") && !Is(t_[nameAt - 1], ")"))
        --nameAt;  // operator==
      if (nameAt > head && t_[nameAt - 1].kind == Token::Ident) {
        f.name = t_[nameAt - 1].text;
        if (nameAt - 1 > head && Is(t_[nameAt - 2], "::")) {
          const std::string qualifier = QualifierBefore(t_, nameAt - 2, head);
          // A member defined outside its class gets the class from its qualifier. With a std
          // qualifier, or none that can be read, the enclosing class stays.
          if (!qualifier.empty() && qualifier != "std") f.cls = qualifier;
        }
      }
      f.params = ParametersOf(t_, *open, *closeParen);
    }
    // A block without a parameter list, such as a variable's braced initialiser, is stored too,
    // with no name or parameters, so that a lambda inside it is still read.
    p_.functions.push_back(std::move(f));
  }

  Parsed& p_;
  const std::vector<Token>& t_;
  std::map<std::string, std::set<std::string>>& bases_;
};

// ---- What a body raises ----

class BodyReader {
 public:
  BodyReader(const Parsed& p, Function& f) : p_(p), t_(p.tokens), f_(f) {}

  void Run() {
    // Moves one token at a time and does not jump over arguments, so calls nested in arguments and
    // in lambda bodies are found as well. Keywords such as if are recorded as calls too, and
    // matter only if a helper had that name.
    for (size_t i = f_.begin; i < f_.end; ++i) {
      if (t_[i].kind != Token::Ident || i + 1 >= f_.end || !Is(t_[i + 1], "(")) continue;
      const size_t close = Matching(t_, i + 1, f_.end);
      if (t_[i].text == kRaise)
        ReadRaise(i, close);
      else
        (HasOtherReceiver(i) ? f_.otherCalls : f_.calls)
            .push_back({t_[i].text, SplitTopLevel(t_, i + 2, close, false), t_[i].line});
    }
  }

 private:
  Place At(size_t i) const { return {p_.file, t_[i].line}; }

  void Unresolve(size_t i, std::string what) { f_.unresolved.push_back({At(i), f_.cls, std::move(what)}); }

  // "x->Name(" or "x.Name(" with x neither this nor self.
  bool HasOtherReceiver(size_t i) const {
    if (i == f_.begin || (!Is(t_[i - 1], "->") && !Is(t_[i - 1], "."))) return false;
    if (i - 1 == f_.begin) return true;
    // Only the token right before the arrow or dot is looked at. Get()->Name( ends in ")" and
    // this->model->Name( ends in model, so both count as another object.
    const Token& receiver = t_[i - 2];
    return !(receiver.kind == Token::Ident && (receiver.text == "this" || receiver.text == "self"));
  }

  std::optional<size_t> ParameterIndex(const std::string& name) const {
    for (size_t k = 0; k < f_.params.size(); ++k)
      if (!name.empty() && f_.params[k].name == name) return k;
    return std::nullopt;
  }

  // Tries the cases in order: a literal, a parameter, a loop variable, a local. Each needs an
  // argument of exactly one token, so "A" + suffix is reported as unresolved. Cases that fail fall
  // through to the last line, so the raise is still recorded somewhere.
  void ReadRaise(size_t at, size_t close) {
    // A free function has no object of its own, so its m->OnPropertyChanged("X") is read like any
    // other raise. RaisedBy then counts it for classes with members in the same file.
    if (HasOtherReceiver(at) && !f_.cls.empty()) {
      Unresolve(at, "a raise on another object");
      return;
    }
    const size_t a = at + 2;
    if (close == a + 1 && t_[a].kind == Token::String) {
      f_.raises.push_back({t_[a].text, At(at)});
      return;
    }
    if (close == a + 1 && t_[a].kind == Token::Ident) {
      const std::string& name = t_[a].text;
      if (auto k = ParameterIndex(name)) {
        // No raise is recorded here, since the names are known only at the calls. RaisedBy
        // collects them there.
        f_.helperParameter = *k;
        return;
      }
      if (auto range = LoopRange(name, at)) {
        ReadNames(*range, at);
        return;
      }
      if (auto init = LocalInitializer(name, at)) {
        ReadLiterals(*init, at, "the local \"" + name + "\"");
        return;
      }
    }
    Unresolve(at, "the name is no literal, loop over literals or helper parameter");
  }

  // The range of the range-for over `var` that holds `site`.
  std::optional<Range> LoopRange(const std::string& var, size_t site) const {
    // Later matches replace earlier ones. When nested loops reuse a variable's name, the innermost
    // loop around `site` starts last and wins.
    std::optional<Range> found;
    for (size_t i = f_.begin; i < site; ++i) {
      if (!Is(t_[i], "for") || !Is(t_[i + 1], "(")) continue;
      const size_t close = Matching(t_, i + 1, f_.end);
      size_t colon = close;
      for (size_t k = i + 2; k < close; ++k) {
        if (Is(t_[k], "(") || Is(t_[k], "{") || Is(t_[k], "[")) k = Matching(t_, k, close);
        if (k < close && Is(t_[k], ":")) {
          colon = k;
          break;
        }
      }
      if (colon == close || t_[colon - 1].kind != Token::Ident || t_[colon - 1].text != var) continue;
      // Finds where the loop's body ends: at the matching "}" or, for a single statement, at its
      // ";" outside any brackets. A loop that ended before `site` is thus ruled out, even if its
      // variable has the same name.
      size_t extent = close + 1;
      if (extent < f_.end && Is(t_[extent], "{")) {
        extent = Matching(t_, extent, f_.end);
      } else {
        while (extent < f_.end && !Is(t_[extent], ";")) {
          if (Is(t_[extent], "(") || Is(t_[extent], "{") || Is(t_[extent], "[")) extent = Matching(t_, extent, f_.end);
          ++extent;
        }
      }
      if (site > close && site < extent) found = Range{colon + 1, close};
    }
    return found;
  }

  // The initialiser of a local "name = ..." or "name{...}" before `site`.
  std::optional<Range> LocalInitializer(const std::string& name, size_t site) const {
    // The last declaration before `site` wins, as with loops. Starting one past the body's first
    // token leaves room to look at the token before the name.
    std::optional<Range> found;
    for (size_t i = f_.begin + 1; i < site; ++i) {
      if (t_[i].kind != Token::Ident || t_[i].text != name) continue;
      size_t k = i + 1;
      // Steps over an array's extent, so const char* names[] = {"A", "B"} is found as well as a
      // plain local.
      if (k < site && Is(t_[k], "[")) k = Matching(t_, k, site) + 1;
      if (k >= site || !(Is(t_[k], "=") || Is(t_[k], "{"))) continue;
      const Token& before = t_[i - 1];
      // A declaration has part of a type right before the name. A plain assignment after ";" has
      // not, and is passed over.
      const bool declares = before.kind == Token::Ident || Is(before, "*") || Is(before, "&") || Is(before, ">");
      if (!declares) continue;
      size_t end = k;
      while (end < site && !Is(t_[end], ";")) {
        if (Is(t_[end], "(") || Is(t_[end], "{") || Is(t_[end], "[")) end = Matching(t_, end, site);
        ++end;
      }
      found = Range{k, end};
    }
    return found;
  }

  // A loop's range: a braced list of literals, a parameter (a helper's list
  // of names) or a local initialised with literals.
  void ReadNames(Range r, size_t site) {
    const auto [a, b] = r;
    if (b == a + 1 && t_[a].kind == Token::Ident) {
      if (auto k = ParameterIndex(t_[a].text)) {
        f_.helperParameter = *k;
        return;
      }
      if (auto init = LocalInitializer(t_[a].text, site)) {
        ReadLiterals(*init, site, "the local \"" + t_[a].text + "\"");
        return;
      }
    }
    // The opening brace must close at the very end of the range, so an expression that merely
    // starts with a braced list is not read as one. Entries are judged one by one: a name that is
    // no literal is reported, and the literals beside it still count.
    if (b > a && Is(t_[a], "{") && Matching(t_, a, b) == b - 1) {
      for (auto [x, y] : SplitTopLevel(t_, a + 1, b - 1, false)) {
        if (y == x + 1 && t_[x].kind == Token::String)
          f_.raises.push_back({t_[x].text, At(site)});
        else
          Unresolve(site, "an entry of the loop's list is no literal");
      }
      return;
    }
    Unresolve(site, "the loop runs over no list of literals");
  }

  // Takes every literal in the initialiser, wherever it stands: on ? "A" : "B" counts as raising
  // both A and B. The place recorded is the raise, not the declaration.
  void ReadLiterals(Range r, size_t site, const std::string& what) {
    bool any = false;
    for (size_t k = r.first; k < r.second; ++k)
      if (t_[k].kind == Token::String) {
        f_.raises.push_back({t_[k].text, At(site)});
        any = true;
      }
    if (!any) Unresolve(site, what + " holds no literal");
  }

  const Parsed& p_;
  const std::vector<Token>& t_;
  Function& f_;
};

// An empty `cls` stands for a free function, as in Function. The ordering is there for use as a
// map key.
struct Key {
  std::string cls, name;
  auto operator<=>(const Key&) const = default;
};

// A call counts as one to this helper only if its argument count fits. Raise(const char* name,
// bool now = true) has parameter 0 and arity 1 to 2, so Raise("A") and Raise("A", false) fit and
// Raise() does not.
struct HelperInfo {
  size_t parameter = 0;
  size_t minArity = 0, maxArity = 0;
};

}  // namespace

struct SourceScan::Data {
  std::vector<std::unique_ptr<Parsed>> files;
  std::map<std::string, std::set<std::string>> bases;
  // Data is reached through a pointer, so the const queries can fill in results on first use. This
  // flag tells whether they still match the files added.
  bool analysed = false;
  std::map<Key, HelperInfo> helpers;
  // Every identifier of the sources.
  std::set<std::string> identifiers;
  // Every class and its bases, as far as the sources tell.
  std::set<std::string> Ancestry(const std::string& cls) const {
    // The result includes `cls` itself. A base is queued only when it is new to the set, so a
    // shared base is visited once and a cycle ends. For a free function the empty name leads to
    // the free helpers.
    std::set<std::string> out{cls};
    std::vector<std::string> todo{cls};
    while (!todo.empty()) {
      const std::string c = todo.back();
      todo.pop_back();
      if (auto it = bases.find(c); it != bases.end())
        for (const std::string& b : it->second)
          if (out.insert(b).second) todo.push_back(b);
    }
    return out;
  }
};

SourceScan::SourceScan() : data_(std::make_unique<Data>()) {}
// Constructor and destructor are defined here because unique_ptr needs the complete Data, which
// the header only declares.
SourceScan::~SourceScan() = default;

// The order matters: parsing needs the tokens, and the search for raises outside bodies needs the
// parsed functions. Nothing is resolved yet, since a helper or base class may come with a later
// file.
void SourceScan::AddSource(const std::string& file, const std::string& text) {
  auto p = std::make_unique<Parsed>();
  p->file = file;
  std::vector<int> directives;
  p->tokens = Tokenize(text, directives);
  for (int line : directives)
    p->unread.push_back({{file, line}, "", "a macro that raises, which the scan does not read"});
  Parser(*p, data_->bases).Run();
  for (const Token& t : p->tokens)
    if (t.kind == Token::Ident) data_->identifiers.insert(t.text);
  // A call outside every body read (a constructor's initialiser, say).
  const auto& t = p->tokens;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].kind != Token::Ident || t[i].text != kRaise || !Is(t[i + 1], "(")) continue;
    if (i > 0 && (Is(t[i - 1], "void") || Is(t[i - 1], "::"))) continue;  // its declaration or definition
    const bool inBody = std::any_of(p->functions.begin(), p->functions.end(),
                                    [&](const Function& f) { return i >= f.begin && i < f.end; });
    if (!inBody) p->unread.push_back({{file, t[i].line}, "", "a raise outside any body the scan reads"});
  }
  data_->files.push_back(std::move(p));
  // A new file can bring helpers that change how calls in earlier files are read, so the next
  // query analyses everything again.
  data_->analysed = false;
}

void SourceScan::AddTree(const std::filesystem::path& root, const std::vector<std::string>& folders) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& folder : folders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) paths.push_back(entry.path());
    }
  // Directory iteration has no fixed order. Sorting gives findings the same order on each run.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The generic form uses forward slashes, so places read the same on every platform.
    AddSource(std::filesystem::relative(path, root).generic_string(), text.str());
  }
}

void SourceScan::Analyse() const {
  if (data_->analysed) return;
  data_->helpers.clear();
  for (auto& p : data_->files)
    for (Function& f : p->functions) {
      // Bodies may be analysed more than once as files are added. Without clearing, each run would
      // append the same raises and calls again.
      f.raises.clear();
      f.unresolved.clear();
      f.calls.clear();
      f.otherCalls.clear();
      f.helperParameter.reset();
      BodyReader(*p, f).Run();
    }
  auto addHelper = [&](const Function& f, size_t k) {
    HelperInfo h{k, 0, f.params.size()};
    // Only parameters without a default are required in a call.
    for (const auto& param : f.params) h.minArity += param.hasDefault ? 0 : 1;
    return data_->helpers.insert_or_assign(Key{f.cls, f.name}, h).second;
  };
  for (auto& p : data_->files)
    for (Function& f : p->functions)
      if (f.helperParameter) addHelper(f, *f.helperParameter);
  // A function that hands its own parameter to a helper is a helper too.
  for (bool grew = true; grew;) {
    // Repeats until a full pass finds nothing new. If B raises its parameter and A calls B with
    // its own, A becomes a helper in this loop, and then so can A's callers. Each round that goes
    // on has marked at least one unmarked function, so the loop ends.
    grew = false;
    for (auto& p : data_->files)
      for (Function& f : p->functions) {
        if (f.helperParameter) continue;
        const std::set<std::string> mine = data_->Ancestry(f.cls);
        for (const Call& c : f.calls) {
          for (const std::string& cls : mine) {
            auto it = data_->helpers.find(Key{cls, c.callee});
            if (it == data_->helpers.end()) continue;
            const HelperInfo& h = it->second;
            // Fitting the arity is not enough: if the raised parameter has a default the call may
            // leave it out, and then there is no argument to look at.
            if (c.args.size() < h.minArity || c.args.size() > h.maxArity || h.parameter >= c.args.size()) continue;
            const auto [a, b] = c.args[h.parameter];
            if (b != a + 1 || p->tokens[a].kind != Token::Ident) continue;
            for (size_t k = 0; k < f.params.size(); ++k)
              if (f.params[k].name == p->tokens[a].text && !f.helperParameter) {
                f.helperParameter = k;
                addHelper(f, k);
                grew = true;
              }
          }
        }
      }
  }
  data_->analysed = true;
}

Found SourceScan::RaisedBy(const std::vector<std::string>& classes) const {
  Analyse();
  const std::set<std::string> chain(classes.begin(), classes.end());
  Found found;
  // The files are gathered in a pass of their own because a free function counts for the chain if
  // its file defines a member of it, even when that member comes later in the file.
  std::set<std::string> files;
  for (const auto& p : data_->files)
    for (const Function& f : p->functions)
      if (!f.cls.empty() && chain.contains(f.cls)) files.insert(p->file);
  for (const auto& p : data_->files) {
    const bool fileOfChain = files.contains(p->file);
    for (const Function& f : p->functions) {
      const bool member = !f.cls.empty() && chain.contains(f.cls);
      // Free functions of other files are left out, as nothing ties them to these classes.
      if (!member && !(f.cls.empty() && fileOfChain)) continue;
      found.raises.insert(found.raises.end(), f.raises.begin(), f.raises.end());
      found.unresolved.insert(found.unresolved.end(), f.unresolved.begin(), f.unresolved.end());
      for (const Call& c : f.calls) {
        const HelperInfo* helper = nullptr;
        for (const std::string& cls : chain)
          if (auto it = data_->helpers.find(Key{cls, c.callee}); it != data_->helpers.end()) helper = &it->second;
        // A free helper is considered only when no class in the chain has a helper of that name,
        // and only in a file that defines its members.
        if (auto it = data_->helpers.find(Key{"", c.callee}); !helper && fileOfChain && it != data_->helpers.end())
          helper = &it->second;
        if (helper == nullptr || c.args.size() < helper->minArity || c.args.size() > helper->maxArity ||
            helper->parameter >= c.args.size())
          continue;
        const auto [a, b] = c.args[helper->parameter];
        // The raise is placed at the call that supplies the name, not inside the helper, where the
        // name is just a parameter.
        const Place place{p->file, c.line};
        const auto& t = p->tokens;
        if (b == a + 1 && t[a].kind == Token::String) {
          found.raises.push_back({t[a].text, place});
          continue;
        }
        if (b == a + 1 && t[a].kind == Token::Ident &&
            std::any_of(f.params.begin(), f.params.end(), [&](const Parameter& q) { return q.name == t[a].text; }))
          continue;  // a helper of its own: its callers hand the names
        // Covers helpers that loop over a list, as in RaiseAll({"A", "B"}), which yields both
        // names.
        if (b > a && Is(t[a], "{") && Matching(t, a, b) == b - 1) {
          for (auto [x, y] : SplitTopLevel(t, a + 1, b - 1, false)) {
            if (y == x + 1 && t[x].kind == Token::String)
              found.raises.push_back({t[x].text, place});
            else
              found.unresolved.push_back({place, f.cls, "an entry handed to " + c.callee + " is no literal"});
          }
          continue;
        }
        found.unresolved.push_back({place, f.cls, c.callee + " is handed a name that is no literal"});
      }
      // The receiver's type is not known from the tokens, so a helper of any class with this name
      // and a fitting arity is enough to report the call.
      for (const Call& c : f.otherCalls)
        for (const auto& [key, helper] : data_->helpers)
          if (key.name == c.callee && c.args.size() >= helper.minArity && c.args.size() <= helper.maxArity)
            found.unresolved.push_back(
                {{p->file, c.line}, f.cls, "the raising helper " + c.callee + " is called on another object"});
    }
  }
  return found;
}

// Needs no analysis, because AddSource fills these lists.
std::vector<Unresolved> SourceScan::Unread() const {
  std::vector<Unresolved> out;
  for (const auto& p : data_->files) out.insert(out.end(), p->unread.begin(), p->unread.end());
  return out;
}

// A mention is enough, such as a forward declaration or a use as a type. Names in comments or
// string literals do not count.
bool SourceScan::Defines(const std::string& className) const { return data_->identifiers.contains(className); }

// Unresolved raises count too, so a class whose names can't be read is still listed. A class that
// only hands literals to an inherited helper is not, since those are worked out in RaisedBy.
std::set<std::string> SourceScan::RaisingClasses() const {
  Analyse();
  std::set<std::string> out;
  for (const auto& p : data_->files)
    for (const Function& f : p->functions)
      if (!f.cls.empty() && (!f.raises.empty() || f.helperParameter || !f.unresolved.empty())) out.insert(f.cls);
  return out;
}

}  // namespace raised_names
