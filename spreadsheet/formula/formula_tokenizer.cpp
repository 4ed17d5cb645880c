#include <algorithm>
#include <climits>
#include <optional>

#include "spreadsheet/formula/ascii_text.h"
#include "spreadsheet/formula/formula_token.h"
#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

namespace {

bool isWordChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '$' || c == '.' || c == '_'; }
bool isErrorChar(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '!' || c == '.' || c == '/' || c == '?';
}
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::vector<FormulaToken> run() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (isAsciiDigit(c) || (c == '.' && isAsciiDigit(at(pos_ + 1)))) {
                readNumber();
            } else if (c == '"' || c == '\'') {
                tokens_.push_back({c == '"' ? TokKind::string : TokKind::quotedSheet, readQuoted(c)});
            } else if (c == '#') {
                const std::size_t start = pos_++;
                while (pos_ < text_.size() && isErrorChar(text_[pos_])) ++pos_;
                push(TokKind::error, start);
            } else if (c == '<') {
                const char next = at(pos_ + 1);
                pushOp(next == '=' || next == '>' ? 2 : 1);
            } else if (c == '>') {
                pushOp(at(pos_ + 1) == '=' ? 2 : 1);
            } else if (std::string_view("+-*/^&=%").find(c) != std::string_view::npos) {
                pushOp(1);
            } else if (const auto kind = punctuationKind(c)) {
                tokens_.push_back({*kind, std::string(1, c)});
                ++pos_;
            } else if (isAsciiLetter(c) || c == '_' || c == '$') {
                readWord();
            } else if (const auto end = c == '[' ? matchingBracket(pos_) : std::nullopt) {
                const std::size_t start = pos_;
                pos_ = *end + 1;
                push(TokKind::structured, start);
            } else {
                failUnexpectedCharacter();
            }
        }
        return std::move(tokens_);
    }

private:
    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    void push(TokKind kind, std::size_t start) {
        tokens_.push_back({kind, std::string(text_.substr(start, pos_ - start))});
    }

    void pushOp(std::size_t length) {
        const std::size_t start = pos_;
        pos_ += length;
        push(TokKind::op, start);
    }

    static std::optional<TokKind> punctuationKind(char c) {
        switch (c) {
        case '(': return TokKind::lparen;
        case ')': return TokKind::rparen;
        case ',': return TokKind::comma;
        case ':': return TokKind::colon;
        case '!': return TokKind::bang;
        default: return std::nullopt;
        }
    }

    void skipDigits() {
        while (pos_ < text_.size() && isAsciiDigit(text_[pos_])) ++pos_;
    }

    // Any of the runs may be empty; the parser's number reader rejects
    // texts such as "1e" later.
    void readNumber() {
        const std::size_t start = pos_;
        skipDigits();
        if (at(pos_) == '.') {
            ++pos_;
            skipDigits();
        }
        if (at(pos_) == 'e' || at(pos_) == 'E') {
            ++pos_;
            if (at(pos_) == '+' || at(pos_) == '-') ++pos_;
            skipDigits();
        }
        push(TokKind::number, start);
    }

    // Up to the next quote that is not doubled; an unclosed text runs to the
    // end.
    std::string readQuoted(char quote) {
        std::string content;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c != quote) {
                content.push_back(c);
            } else if (at(pos_) == quote) {
                content.push_back(quote);
                ++pos_;
            } else {
                break;
            }
        }
        return content;
    }

    void readWord() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
        const auto end = at(pos_) == '[' ? matchingBracket(pos_) : std::nullopt;
        if (end) pos_ = *end + 1;
        push(end ? TokKind::structured : TokKind::word, start);
    }

    // The "]" that closes the "[" at open, counting nesting; a single quote
    // makes the next character plain text.
    std::optional<std::size_t> matchingBracket(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '\'') {
                ++i;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                if (depth == 1) return i;
                --depth;
            }
        }
        return std::nullopt;
    }

    [[noreturn]] void failUnexpectedCharacter() const {
        std::size_t end = pos_ + 1;
        while (end < text_.size() && end - pos_ < 4 && isUtf8Continuation(text_[end])) ++end;
        // The position counts characters, not bytes.
        std::size_t position = 0;
        for (std::size_t i = 0; i < pos_; ++i) position += isUtf8Continuation(text_[i]) ? 0 : 1;
        throw FormulaParseException(
            "Unexpected character \"" + std::string(text_.substr(pos_, end - pos_)) + "\" in formula",
            std::string(text_), static_cast<int>(std::min<std::size_t>(position, INT_MAX)));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<FormulaToken> tokens_;
};

}  // namespace

std::string toString(const FormulaToken& token) {
    return valueName(token.kind) + ":" + token.text;
}

std::vector<FormulaToken> tokenizeFormula(std::string_view text) { return Tokenizer(text).run(); }

}  // namespace qv::spreadsheet
