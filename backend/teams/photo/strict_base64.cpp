#include "backend/teams/photo/strict_base64.h"

namespace qv::backend::teams {

namespace {

// The 6-bit value of a Base64 character, -1 for any other.
int sextet(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'a' && c <= u'z') return c - u'a' + 26;
  if (c >= u'0' && c <= u'9') return c - u'0' + 52;
  if (c == u'+') return 62;
  if (c == u'/') return 63;
  return -1;
}

}  // namespace

std::optional<QByteArray> decodeStrictBase64(const QString& text) {
  const qsizetype length = text.size();
  if (length % 4 != 0) return std::nullopt;
  const qsizetype padding = text.endsWith(QLatin1String("==")) ? 2 : text.endsWith(QLatin1Char('=')) ? 1 : 0;
  QByteArray bytes;
  bytes.reserve(length / 4 * 3);
  quint32 bits = 0;
  int held = 0;
  for (qsizetype i = 0; i < length - padding; ++i) {
    const int value = sextet(text.at(i).unicode());
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<quint32>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.append(static_cast<char>((bits >> held) & 0xff));
    }
  }
  // What is left over must be padding's zero bits, never a stray character.
  if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
  if (padding > 0 && held != padding * 2) return std::nullopt;
  return bytes;
}

}  // namespace qv::backend::teams
