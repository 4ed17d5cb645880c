/*
 * Turns field maps into tagged bytes and back, and makes the byte keys under which equal values
 * match. Each value is a one-byte tag and its payload, with lengths and counts as varints; the
 * outermost map has no tag. The entry points clear a buffer shared by all encoding on the thread,
 * let the put functions append to it, then copy the result out. That copy must be made before the
 * next encoding starts on the same thread. Reader walks the same layout and throws when the bytes
 * do not fit it.
 */
#include "platform/docdb/encoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/docdb/error.h"

namespace qv::platform::docdb::encoding {
namespace {

// The numeric values are part of the stored bytes: reordering them or inserting one in the middle
// would make existing data decode as other types.
enum Tag : char { kNull, kFalse, kTrue, kInteger, kDouble, kTimestamp, kString, kBytes, kArray, kMap };

// The bytes being encoded. Writers reserve the most they may need and then
// write through a raw pointer: no per-byte size checks and no zero fill.
class Out {
 public:
  // Keeps the allocation for the next encoding to reuse.
  void clear() { m_size = 0; }
  // Gives back the memory of a large value once it is encoded.
  void trim() {
    if (m_capacity <= kKeptCapacity) return;
    m_bytes.reset();
    m_size = m_capacity = 0;
  }
  const char* data() const { return m_bytes.get(); }
  size_t size() const { return m_size; }
  // Room for n more bytes at the end; advance commits what was written there.
  char* reserve(size_t n) {
    // Growing moves the buffer, so a pointer from an earlier reserve must not be used after this
    // call.
    if (m_size + n > m_capacity) grow(m_size + n);
    return m_bytes.get() + m_size;
  }
  // Unchecked: n must not exceed what the last reserve made room for.
  void advance(size_t n) { m_size += n; }
  void push_back(char c) {
    *reserve(1) = c;
    ++m_size;
  }
  void append(const char* bytes, size_t n) {
    // memcpy must not be given a null pointer, even for zero bytes.
    if (n == 0) return;
    std::memcpy(reserve(n), bytes, n);
    m_size += n;
  }

 private:
  // 1 MiB: a buffer that grew to 2 MiB is freed after use, while one of exactly 1 MiB is kept.
  static constexpr size_t kKeptCapacity = size_t(1) << 20;
  void grow(size_t needed) {
    // Doubling keeps repeated small appends cheap. From 256, a need of 300 gives 512, and a need
    // of 2000 gives 2000.
    const size_t capacity = std::max(needed, std::max<size_t>(256, m_capacity * 2));
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_size) std::memcpy(bytes.get(), m_bytes.get(), m_size);
    m_bytes = std::move(bytes);
    m_capacity = capacity;
  }
  std::unique_ptr<char[]> m_bytes;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

// Encoding writes into a buffer kept per thread, so that it allocates only
// for the result.
Out& scratch() {
  thread_local Out buffer;
  buffer.clear();
  return buffer;
}

// The copy comes before trim, which may free the bytes. If write throws, the partial output stays
// until the next scratch() clears it.
template <class Write>
QByteArray encoded(Write write) {
  Out& buffer = scratch();
  write(buffer);
  QByteArray bytes(buffer.data(), static_cast<qsizetype>(buffer.size()));
  buffer.trim();
  return bytes;
}

// A 64-bit number at seven bits a byte: nine bytes hold only 63 bits, so the largest need ten.
constexpr size_t kMaxVarint = 10;

// Low seven bits first, with the high bit set on every byte but the last: 300 becomes 0xAC 0x02.
// The caller provides the room and gets back the end of what was written.
char* writeVarint(char* at, quint64 v) {
  while (v >= 0x80) {
    *at++ = static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  *at++ = static_cast<char>(v);
  return at;
}

void putVarint(Out& out, quint64 v) {
  char* const at = out.reserve(kMaxVarint);
  out.advance(static_cast<size_t>(writeVarint(at, v) - at));
}

// Moves the sign to the lowest bit so that small negative numbers stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3.
quint64 zigzag(qint64 v) { return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63); }
qint64 unzigzag(quint64 v) { return static_cast<qint64>(v >> 1) ^ -static_cast<qint64>(v & 1); }

void putBytes(Out& out, const QByteArray& data) {
  putVarint(out, static_cast<quint64>(data.size()));
  out.append(data.constData(), static_cast<size_t>(data.size()));
}

bool isHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// The length-prefixed UTF-8 of a text, written straight into the output
// (no QByteArray per key or string). The bytes are those QString::toUtf8()
// gives, a lone surrogate included (one '?'), so stored data keeps its form.
// One pass: the text goes after a one-byte length and moves up in the rare
// case that its length needs more.
void putText(Out& out, QStringView text) {
  const char16_t* const begin = text.utf16();
  const char16_t* const end = begin + text.size();
  // Three bytes per unit is the worst case, as a surrogate pair makes four bytes from two units.
  // Reserving it all at once keeps the raw pointers below valid.
  char* const at = out.reserve(kMaxVarint + static_cast<size_t>(text.size()) * 3);
  auto* o = reinterpret_cast<unsigned char*>(at + 1);
  const char16_t* p = begin;
  // Runs of ASCII (most keys and strings) four units at a time.
  for (; end - p >= 4; p += 4, o += 4) {
    quint64 units;
    std::memcpy(&units, p, sizeof units);
    // A set bit means one of the four units is not ASCII; the loop below then handles all the
    // remaining text. The mask is the same for each unit, so byte order does not matter.
    if (units & 0xFF80'FF80'FF80'FF80ULL) break;
    o[0] = static_cast<unsigned char>(p[0]);
    o[1] = static_cast<unsigned char>(p[1]);
    o[2] = static_cast<unsigned char>(p[2]);
    o[3] = static_cast<unsigned char>(p[3]);
  }
  for (; p != end; ++p) {
    const char32_t u = *p;
    if (u < 0x80) {
      *o++ = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
      *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    } else if (isHigh(*p) && p + 1 != end && isLow(p[1])) {
      // For example 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (p[1] - 0xDC00);
      *o++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
      // Skips the low half, which is already encoded.
      ++p;
    } else if (QChar::isSurrogate(u)) {
      *o++ = '?';
    } else {
      *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  }
  const auto length = static_cast<size_t>(reinterpret_cast<char*>(o) - (at + 1));
  if (length < 0x80) {
    *at = static_cast<char>(length);
    out.advance(1 + length);
    return;
  }
  // Built aside, since writing it in place would overwrite the start of the text. A length of 200
  // takes two bytes (0xC8 0x01), so the text moves up by one; the ranges overlap, hence memmove.
  char prefix[kMaxVarint];
  const auto prefixLength = static_cast<size_t>(writeVarint(prefix, length) - prefix);
  std::memmove(at + prefixLength, at + 1, length);
  std::memcpy(at, prefix, prefixLength);
  out.advance(prefixLength + length);
}

void putValue(Out& out, const Value& value, bool canonical) {
  switch (value.type()) {
    case ValueType::Null: out.push_back(kNull); return;
    case ValueType::Boolean: out.push_back(value.toBool() ? kTrue : kFalse); return;
    case ValueType::Integer:
      out.push_back(kInteger);
      putVarint(out, zigzag(value.toInteger()));
      return;
    case ValueType::Double: {
      double d = value.toDouble();
      // Gives 1.0 the bytes of the integer 1, and -0.0 those of 0. The bound lies just under 2^63,
      // so the cast cannot overflow; larger whole doubles keep the double form.
      if (canonical && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
        out.push_back(kInteger);
        putVarint(out, zigzag(static_cast<qint64>(d)));
        return;
      }
      // NaN has many bit patterns; one is chosen so that all NaNs share a key.
      if (canonical && std::isnan(d)) d = std::nan("");
      out.push_back(kDouble);
      char raw[8];
      std::memcpy(raw, &d, 8);
      out.append(raw, 8);
      return;
    }
    case ValueType::Timestamp:
      out.push_back(kTimestamp);
      putVarint(out, zigzag(value.toTimestamp().seconds));
      putVarint(out, static_cast<quint64>(value.toTimestamp().nanoseconds));
      return;
    case ValueType::String:
      out.push_back(kString);
      putText(out, value.toString());
      return;
    case ValueType::Bytes:
      out.push_back(kBytes);
      putBytes(out, value.toBytes());
      return;
    case ValueType::Array:
      out.push_back(kArray);
      putVarint(out, value.toArray().size());
      for (const Value& element : value.toArray()) putValue(out, element, canonical);
      return;
    case ValueType::Map:
      out.push_back(kMap);
      putVarint(out, value.toMap().size());
      for (const auto& [key, element] : value.toMap()) {
        putText(out, key);
        putValue(out, element, canonical);
      }
      return;
    case ValueType::Transform:
      throw DocDbError(ErrorCode::Internal, QStringLiteral("A field transform cannot be stored"));
  }
}

// Holds pointers into the given bytes, which must outlive it and stay unchanged. Strings and byte
// values are copied out.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(m_at + bytes.size()) {}

  bool atEnd() const { return m_at == m_end; }

  quint64 varint() {
    quint64 v = 0;
    // Stops after ten bytes; if the tenth still announces another, the data is damaged.
    for (int shift = 0; shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(take(1)[0]);
      v |= static_cast<quint64>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return v;
    }
    corrupt();
  }

  QByteArray bytes() {
    const quint64 size = varint();
    // Compared unsigned, before the cast: a huge size would turn negative as qsizetype and pass
    // the check in take.
    if (size > static_cast<quint64>(m_end - m_at)) corrupt();
    return QByteArray(take(static_cast<qsizetype>(size)), static_cast<qsizetype>(size));
  }

  Value value(int depth) {
    // Bounds the recursion. The outermost map's values are at depth 0, and each array or map adds
    // one.
    if (depth > kMaxReadDepth) corrupt();
    switch (take(1)[0]) {
      case kNull: return Value();
      case kFalse: return Value(false);
      case kTrue: return Value(true);
      case kInteger: return Value(unzigzag(varint()));
      case kDouble: {
        double d;
        std::memcpy(&d, take(8), 8);
        return Value(d);
      }
      case kTimestamp: {
        const qint64 seconds = unzigzag(varint());
        const quint64 nanos = varint();
        if (nanos > 999'999'999) corrupt();
        return Value(Timestamp{seconds, static_cast<qint32>(nanos)});
      }
      case kString: return Value(QString::fromUtf8(bytes()));
      case kBytes: return Value::bytes(bytes());
      case kArray: {
        const quint64 count = varint();
        // Each element takes at least its tag byte, so a larger count is wrong. Checking first
        // keeps a damaged count from reserving huge memory.
        if (count > static_cast<quint64>(m_end - m_at)) corrupt();
        Array array;
        array.reserve(count);
        for (quint64 i = 0; i < count; ++i) array.push_back(value(depth + 1));
        return Value(std::move(array));
      }
      case kMap: return Value(map(depth + 1));
      default: corrupt();
    }
  }

  Map map(int depth) {
    const quint64 count = varint();
    Map result;
    // The count needs no check of its own: nothing is reserved for it, and reading throws once the
    // bytes run out.
    for (quint64 i = 0; i < count; ++i) {
      QString key = QString::fromUtf8(bytes());
      // The writer walked the map in its own order, so each new key belongs at the end and the
      // hint saves a search.
      result.emplace_hint(result.end(), std::move(key), value(depth));
    }
    return result;
  }

 private:
  [[noreturn]] static void corrupt() {
    throw DocDbError(ErrorCode::Internal, QStringLiteral("Stored document is damaged"));
  }
  const char* take(qsizetype n) {
    if (m_end - m_at < n) corrupt();
    const char* at = m_at;
    m_at += n;
    return at;
  }
  const char* m_at;
  const char* m_end;
};

// Not canonical, so a stored 1.0 comes back as a double and not as an integer.
void putMap(Out& out, const Map& data) {
  putVarint(out, data.size());
  for (const auto& [key, value] : data) {
    putText(out, key);
    putValue(out, value, false);
  }
}

}  // namespace

QByteArray encodeMap(const Map& data) {
  return encoded([&data](Out& out) { putMap(out, data); });
}

// Adds no length or separator, so the caller must note where each document ends. If encoding
// throws, `to` is still unchanged.
void appendMap(QByteArray& to, const Map& data) {
  Out& buffer = scratch();
  putMap(buffer, data);
  to.append(buffer.data(), static_cast<qsizetype>(buffer.size()));
  buffer.trim();
}

Map decodeMap(const QByteArray& bytes) {
  Reader reader(bytes);
  Map result = reader.map(0);
  // Bytes left after the last field mean damage too.
  if (!reader.atEnd()) throw DocDbError(ErrorCode::Internal, QStringLiteral("Stored document is damaged"));
  return result;
}

// Nested values are canonical as well, so [1] and [1.0] share a key. Keys serve equality only;
// their byte order does not follow the values' order.
QByteArray equalityKey(const Value& value) {
  return encoded([&value](Out& out) { putValue(out, value, true); });
}

}  // namespace qv::platform::docdb::encoding
