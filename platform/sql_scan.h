// The one grammar of the statement steps (ado_statement_plan.h): a translated statement read into the
// translator's tokens (sql_dialect.h), and a cursor over its significant tokens whose Take... steps move
// past what they find and tell whether they did. Names, literals, numbers and blanks are what the
// translator takes them for, so no step reads a word inside a literal or a bracketed name.
#pragma once
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql_dialect.h"
#include "platform/text.h"

namespace qv::sql_scan {

using sql::Token;
using sql::TokenKind;

// A name in ASCII lower case, for comparing names without regard to case.
inline std::string AsciiLower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

inline bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

inline bool IsWord(const Token& token, std::string_view word) {
  return token.kind == TokenKind::Word && EqualsNoCase(token.text, word);
}
inline bool IsSymbol(const Token& token, char c) { return token.kind == TokenKind::Symbol && token.text[0] == c; }

// A statement text and its tokens. A text that the translator would refuse, or that holds a comment
// (the translator leaves none) or a parameter of its own ("?", ":name", "@name", "$name"), is taken by
// no step: Steppable() is false. The tokens view the text, so a Statement is never copied or moved.
class Statement {
 public:
  explicit Statement(std::string text) : text_(std::move(text)) {
    std::optional<std::vector<Token>> tokens = sql::Tokenize(text_);
    if (!tokens) return;
    for (const Token& token : *tokens) {
      if (token.kind == TokenKind::Comment || IsSymbol(token, '?') || IsSymbol(token, ':') ||
          (token.kind == TokenKind::Word && (token.text[0] == '@' || token.text[0] == '$'))) {
        return;
      }
      if (token.kind != TokenKind::Space) significant_.push_back(token);
    }
    tokens_ = std::move(*tokens);
    steppable_ = true;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const std::string& Text() const { return text_; }
  bool Steppable() const { return steppable_; }
  // Every token, blanks included, in order.
  const std::vector<Token>& Tokens() const { return tokens_; }
  // The tokens without the blanks.
  const std::vector<Token>& Significant() const { return significant_; }
  // The text of significant tokens [first, last) as written, blanks between them included.
  std::string_view Span(size_t first, size_t last) const {
    if (first >= last) return {};
    const char* begin = significant_[first].text.data();
    const char* end = significant_[last - 1].text.data() + significant_[last - 1].text.size();
    return {begin, static_cast<size_t>(end - begin)};
  }
  // Where significant token i starts in the text.
  size_t Offset(size_t i) const { return static_cast<size_t>(significant_[i].text.data() - text_.data()); }

 private:
  std::string text_;
  std::vector<Token> tokens_;
  std::vector<Token> significant_;
  bool steppable_ = false;
};

// The index of the ")" that closes the "(" at significant token open, or npos.
inline size_t ClosingParenthesis(const std::vector<Token>& tokens, size_t open, size_t end) {
  int depth = 0;
  for (size_t i = open; i < end; ++i) {
    if (IsSymbol(tokens[i], '(')) ++depth;
    if (IsSymbol(tokens[i], ')') && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Calls visit(i) for each significant token in [first, last) outside parentheses; false when the
// parentheses do not balance.
template <class Visit>
bool VisitDepthZero(const std::vector<Token>& tokens, size_t first, size_t last, Visit&& visit) {
  int depth = 0;
  for (size_t i = first; i < last; ++i) {
    if (IsSymbol(tokens[i], '(')) {
      ++depth;
    } else if (IsSymbol(tokens[i], ')')) {
      if (--depth < 0) return false;
    } else if (depth == 0) {
      visit(i);
    }
  }
  return depth == 0;
}

// Walks the significant tokens [at, end) of a statement.
enum class Brackets { Required, Optional };
struct Cursor {
  const std::vector<Token>& tokens;
  size_t at = 0;
  size_t end = tokens.size();

  bool AtEnd() const { return at >= end; }
  bool TakeWord(std::string_view word) {
    if (AtEnd() || !IsWord(tokens[at], word)) return false;
    ++at;
    return true;
  }
  bool TakeSymbol(char c) {
    if (AtEnd() || !IsSymbol(tokens[at], c)) return false;
    ++at;
    return true;
  }
  // A name of letters, digits and "_" not starting with a digit: in brackets when they are Required,
  // with or without them when Optional.
  bool TakeName(Brackets brackets, std::string& name) {
    if (AtEnd()) return false;
    const Token& token = tokens[at];
    std::string_view bare = token.text;
    if (token.kind == TokenKind::QuotedName && bare.front() == '[') {
      bare = bare.substr(1, bare.size() - 2);
    } else if (token.kind != TokenKind::Word || brackets == Brackets::Required) {
      return false;
    }
    if (bare.empty() || std::isdigit(static_cast<unsigned char>(bare[0]))) return false;
    for (char c : bare) {
      if (!IsWordChar(c)) return false;
    }
    name.assign(bare);
    ++at;
    return true;
  }
  // The name Id in any case, with or without brackets.
  bool TakeId() {
    std::string name;
    const size_t before = at;
    if (TakeName(Brackets::Optional, name) && EqualsNoCase(name, "id")) return true;
    at = before;
    return false;
  }
  // A whole number of at most nine digits.
  bool TakeCount(std::string& digits) {
    if (AtEnd() || tokens[at].kind != TokenKind::Number || tokens[at].text.size() > 9 ||
        tokens[at].text.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
    digits.assign(tokens[at++].text);
    return true;
  }
};

}  // namespace qv::sql_scan
