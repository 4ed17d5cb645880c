/*
 * Reads, normalizes and tints colour texts. For a format, a nameless colour goes through
 * hexOfColor, expandHashHex and colorFromHex, so "#" forms are gone before the named table is
 * searched. Tinting instead works on the bare six digits: they become hue, saturation and
 * lightness, the lightness moves, and the channels are written back with an opaque alpha. Text
 * that cannot be used mostly ends as opaque black.
 */
#include "spreadsheet/model/sheet_color.h"

#include "spreadsheet/model/named_colors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace qv::spreadsheet {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Removes every "#" and trims surrounding whitespace.
std::string withoutHashes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != '#') result += c;
  auto first = std::find_if_not(result.begin(), result.end(), isBlank);
  auto last = std::find_if_not(result.rbegin(), result.rend(), isBlank).base();
  // In a text of blanks alone, first stands at the end and last at the beginning, so the
  // comparison fails and the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

int hexPair(std::string_view pair) {
  int value = 0;
  auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
  // from_chars accepts a leading minus, so "-1" would be read as a number; the check of the first
  // character refuses it.
  if (error != std::errc() || end != pair.data() + pair.size() || !isHexDigit(pair[0]))
    throw std::invalid_argument("Invalid hex colour digits: " + std::string(pair));
  return value;
}

struct Hsl {
  double h, s, l;
};

// Channels are expected in 0..1, and the hue comes back as a fraction of a full turn. Pure red (1,
// 0, 0) gives h 0, s 1, l 0.5. Equal channels return early, as d would be 0 and is a divisor
// below.
Hsl rgbToHsl(double r, double g, double b) {
  double max = std::max({r, g, b});
  double min = std::min({r, g, b});
  double l = (max + min) / 2;
  if (max == min) return {0, 0, l};
  double d = max - min;
  double s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  double h;
  // With green below blue the quotient is negative; adding 6 brings the hue back into the 0..6
  // range.
  if (max == r)
    h = (g - b) / d + (g < b ? 6 : 0);
  else if (max == g)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  return {h / 6, s, l};
}

// Gives one channel from its place on the hue circle: p is the low level, q the high one, with
// linear ramps between them. Callers shift t by a third of a turn at most, so a single wrap is
// enough.
double hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

std::string channelHex(double channel) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // Halves round up: 0.5 * 255 is 127.5, which becomes 128 and prints as "80". A channel that is
  // not finite becomes 0 before the cast to int.
  double scaled = std::isfinite(channel) ? std::clamp(std::round(channel * 255), 0.0, 255.0) : 0.0;
  int value = static_cast<int>(scaled);
  return {digits[value / 16], digits[value % 16]};
}

}  // namespace

SheetColor SheetColor::none() { return SheetColor("none"); }

SheetColor SheetColor::black() { return SheetColor("FF000000", "black", ColorType::color); }

// Leaves out the tint, as equality does, so that equal colours hash alike.
std::size_t hashOf(const SheetColor& color) {
  std::size_t seed = std::hash<std::string>()(color.hex);
  if (color.name) seed = seed * 31 + std::hash<std::string>()(*color.name);
  if (color.type) seed = seed * 31 + static_cast<std::size_t>(*color.type) + 1;
  return seed;
}

// Checks characters only, not length, and lets one leading minus pass.
bool isHexColor(std::string_view text) {
  std::string cleaned = withoutHashes(text);
  if (cleaned.empty()) return false;
  std::string_view digits = cleaned;
  if (digits.front() == '-') digits.remove_prefix(1);
  return std::all_of(digits.begin(), digits.end(), isHexDigit);
}

SheetColor colorFromHex(std::string_view text) {
  if (text == "none") return SheetColor::none();
  if (!isHexColor(text)) return SheetColor::black();
  if (const SheetColor* named = namedColorByHex(text)) return *named;
  return SheetColor(std::string(text));
}

std::string hexOfColor(const SheetColor& color) {
  if (color.hex == "none" || isHexColor(color.hex)) return color.hex;
  return "FF000000";
}

std::string expandHashHex(std::string_view text) {
  if (text.size() == 7) return "FF" + std::string(text.substr(1));
  if (text.size() == 9) return std::string(text.substr(1));
  return std::string(text);
}

SheetColor normalizeColorForFormat(const SheetColor& color) {
  if (color.name || color.isNone()) return color;
  return colorFromHex(expandHashHex(hexOfColor(color)));
}

std::string normalizeArgbHex(std::string_view text) {
  std::string cleaned = upper(withoutHashes(text));
  if (cleaned.size() == 8) return "FF" + cleaned.substr(2);
  if (cleaned.size() == 6) return "FF" + cleaned;
  return "FF000000";
}

std::string applyTint(std::string_view text, double tint) {
  std::string rgb = withoutHashes(text);
  if (rgb.size() == 8) rgb.erase(0, 2);
  if (rgb.size() != 6) return "FF000000";
  // Returns before the digits are parsed, so at tint 0 six characters of any kind come back
  // upper-cased.
  if (tint == 0) return "FF" + upper(rgb);

  std::string_view digits = rgb;
  Hsl hsl = rgbToHsl(hexPair(digits.substr(0, 2)) / 255.0, hexPair(digits.substr(2, 2)) / 255.0,
                     hexPair(digits.substr(4, 2)) / 255.0);
  // A positive tint moves the lightness towards 1, a negative one towards 0: from 0.5, a tint of
  // 0.5 gives 0.75 and -0.5 gives 0.25.
  double l = tint > 0 ? hsl.l * (1 - tint) + tint : hsl.l * (1 + tint);
  l = std::clamp(l, 0.0, 1.0);

  if (hsl.s == 0) return "FF" + channelHex(l) + channelHex(l) + channelHex(l);
  // For FF0000 at tint 0.5, l is 0.75, so q is 1 and p is 0.5: red takes q, green and blue take p,
  // giving FFFF8080.
  double q = l < 0.5 ? l * (1 + hsl.s) : l + hsl.s - l * hsl.s;
  double p = 2 * l - q;
  return "FF" + channelHex(hueToChannel(p, q, hsl.h + 1.0 / 3)) + channelHex(hueToChannel(p, q, hsl.h)) +
         channelHex(hueToChannel(p, q, hsl.h - 1.0 / 3));
}

}  // namespace qv::spreadsheet
