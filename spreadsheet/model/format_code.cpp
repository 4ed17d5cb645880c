/*
 * Scans number format codes by hand, in two separate ways. isDateTimeCode walks the raw code once
 * and stops at the first answer, and classifyFormatCode picks the kind of format from it.
 * hasTextSection instead cuts the code with sectionsOf, rewrites the fourth section with
 * displayForm and lets showsText look for the "@" in the result. The small predicates at the top
 * decide what a bracket's content means for both paths. No state is kept between calls.
 */
#include "spreadsheet/model/format_code.h"

#include "spreadsheet/model/text_numbers.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::spreadsheet {

namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 text pass through
// untouched.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), lower);
  return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// One or more "h", or of "m", or of "s" and nothing else, in any case: an
// elapsed-time bracket's content.
bool isElapsedTime(std::string_view content) {
  if (content.empty()) return false;
  char first = lower(content.front());
  if (first != 'h' && first != 'm' && first != 's') return false;
  // "hh" and "Mm" pass; "hm" fails, as every letter must equal the first.
  return std::all_of(content.begin(), content.end(), [first](char c) { return lower(c) == first; });
}

bool isColorName(std::string_view content) {
  static constexpr std::array<std::string_view, 8> names{"black",   "blue", "cyan",  "green",
                                                         "magenta", "red",  "white", "yellow"};
  std::string name = lowered(content);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// "color", optional blanks, one or two digits.
bool isColorNumber(std::string_view content) {
  std::string text = lowered(content);
  if (text.rfind("color", 0) != 0) return false;
  // 5 is the length of "color". For "Color 12" the blank moves i to 6, and 8 - 6 leaves two
  // digits, a match; "color" leaves none and "color123" three, and both fail.
  std::size_t i = 5;
  while (i < text.size() && isSpace(text[i])) ++i;
  std::size_t digits = text.size() - i;
  return digits >= 1 && digits <= 2 && std::all_of(text.begin() + static_cast<long>(i), text.end(), isDigit);
}

// A comparison operator, optional blanks, then "-" and digits or points.
// Gives the number text when the content is a condition.
std::optional<std::string_view> conditionNumber(std::string_view content) {
  // The longer operators come first: were "<" tried before "<=", "<=5" would leave "=5", which is
  // no number, and the condition would be missed.
  static constexpr std::array<std::string_view, 6> operators{"<=", ">=", "<>", "<", ">", "="};
  auto op = std::find_if(operators.begin(), operators.end(),
                         [&](std::string_view candidate) { return content.rfind(candidate, 0) == 0; });
  if (op == operators.end()) return std::nullopt;
  std::string_view rest = content.substr(op->size());
  while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
  // number keeps the minus sign while rest loses it for the check below. Both are views into
  // content, so the result lives no longer than the code's text.
  std::string_view number = rest;
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  // A lone "-" leaves nothing and is no condition. Text such as "1.2.3" passes here and is left to
  // parseDecimal.
  if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return isDigit(c) || c == '.'; }))
    return std::nullopt;
  return number;
}

std::string withoutQuotes(std::string_view text) {
  std::string result;
  for (char c : text)
    if (c != '"') result += c;
  return result;
}

// Sections split at ";" outside quotes and escapes; always at least one.
std::vector<std::string_view> sectionsOf(std::string_view code) {
  std::vector<std::string_view> sections;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    // Skips the escaped character, so "0;\;;@" has three sections: "0", "\;" and "@".
    if (c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      sections.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  // A code ending in ";" gets an empty last section, and an empty code gives one empty section.
  sections.push_back(code.substr(std::min(start, code.size())));
  return sections;
}

// The section as it would be displayed: quoted runs and escapes kept,
// colour and condition brackets dropped, currency brackets as quoted text.
std::string displayForm(std::string_view section) {
  std::string display;
  bool conditionSeen = false;
  std::size_t i = 0;
  while (i < section.size()) {
    char c = section[i];
    if (c == '"') {
      std::size_t close = section.find('"', i + 1);
      std::size_t end = close == std::string_view::npos ? section.size() : close + 1;
      display += section.substr(i, end - i);
      i = end;
    } else if (c == '\\') {
      display += section.substr(i, 2);
      i += 2;
    } else if (c == '[') {
      std::size_t close = section.find(']', i + 1);
      if (close == std::string_view::npos) {
        // An unclosed bracket turns the rest of the section into literal text. Inner quotes are
        // removed first so that they cannot end the added pair early.
        display += "\"" + withoutQuotes(section.substr(i)) + "\"";
        break;
      }
      std::string_view content = section.substr(i + 1, close - i - 1);
      if (isElapsedTime(content)) {
        display += section.substr(i, close - i + 1);
      } else if (isColorName(content) || isColorNumber(content)) {
        // dropped
      } else if (auto number = conditionNumber(content)) {
        // Only the first condition's number is parsed; later conditions are dropped unread.
        if (!conditionSeen && !parseDecimal(*number)) throw std::invalid_argument("Invalid double");
        conditionSeen = true;
      } else if (!content.empty() && content.front() == '$') {
        // "[$USD-409]" becomes "USD" in quotes: the "$" goes, then all from the first "-".
        // "[$-409]" leaves nothing and adds nothing.
        std::string_view currency = content.substr(1);
        currency = currency.substr(0, currency.find('-'));
        std::string text = withoutQuotes(currency);
        if (!text.empty()) display += "\"" + text + "\"";
      }
      i = close + 1;
    } else {
      display += c;
      ++i;
    }
  }
  return display;
}

// Needs no case for brackets: the ones displayForm keeps hold only h, m or s, never "@".
bool showsText(std::string_view display) {
  bool quoted = false;
  for (std::size_t i = 0; i < display.size(); ++i) {
    char c = display[i];
    if (c == '\\' && !quoted) {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '@' && !quoted) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool isDateTimeCode(std::string_view code) {
  bool escaped = false;
  bool quoted = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (quoted) {
      if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[') {
      std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      if (isElapsedTime(code.substr(i + 1, close - i - 1))) return true;
      // Jumps past the bracket, or the "d" of "[Red]" would make a numeric code look like a date.
      i = close;
    } else {
      char l = lower(c);
      if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') return true;
      // The first section alone decides: "0;yyyy" is not a date code.
      if (l == ';') return false;
    }
  }
  return false;
}

NumFormat classifyFormatCode(std::string_view code) {
  // An empty code, having no date letter, falls through to the numeric kind.
  if (isDateTimeCode(code)) return NumFormat::customDateTime(std::string(code));
  return NumFormat::customNumeric(std::string(code));
}

bool hasTextSection(std::string_view code) {
  std::vector<std::string_view> sections = sectionsOf(code);
  // With fewer than four sections the answer is false, even for a plain "@".
  if (sections.size() < 4) return false;
  return showsText(displayForm(sections[3]));
}

}  // namespace qv::spreadsheet
