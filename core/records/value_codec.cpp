/*
 * Holds the parts of the codecs that need no template: error texts, hash mixing, number and time
 * printing, and the DateTime codec. Decoders call the throw helpers with the field's context, so a
 * message reads like "TeamMember.joinedAt must be a timestamp, not a text".
 */
#include "core/records/value_codec.h"

#include <charconv>
#include <cmath>

#include "core/records/timestamp_converter.h"

namespace qv::core::records {

namespace {

const char* typeNameOf(const docdb::Value& value) {
  switch (value.type()) {
    case docdb::ValueType::Null: return "null";
    case docdb::ValueType::Boolean: return "a flag";
    case docdb::ValueType::Integer: return "a whole number";
    case docdb::ValueType::Double: return "a number";
    case docdb::ValueType::Timestamp: return "a timestamp";
    case docdb::ValueType::String: return "a text";
    case docdb::ValueType::Bytes: return "bytes";
    case docdb::ValueType::Array: return "a list";
    case docdb::ValueType::Map: return "a map";
    case docdb::ValueType::Transform: return "a field value";
  }
  // Reached only by a type value outside the cases above, so building an error message still
  // yields a text.
  return "a value";
}

}  // namespace

QString FieldContext::path() const {
  return QString::fromLatin1(record) + QLatin1Char('.') + QString::fromLatin1(field);
}

void throwWrongType(const FieldContext& at, const char* expected, const docdb::Value& found) {
  throw TypeError(QStringLiteral("%1 must be %2, not %3")
                      .arg(at.path(), QString::fromLatin1(expected), QString::fromLatin1(typeNameOf(found))));
}

void throwMissing(const FieldContext& at) {
  throw TypeError(QStringLiteral("%1 is required but missing").arg(at.path()));
}

// The result depends on the order of the calls, which is why reordered lists and fields with
// swapped values can hash differently.
std::size_t hashCombine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// FNV-1a over the UTF-16 units: the same in every process (unlike qHash's
// per-process seed).
std::size_t hashText(const QString& text) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (QChar c : text) {
    hash ^= c.unicode();
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

QString printDouble(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // independent of the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  // 2 comes out as "2" and becomes "2.0"; a form such as "1e+20" already shows it is a double and
  // stays as it is.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

QString printDateTime(const DateTime& time) {
  const QDateTime local = time.toLocal();
  QString text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  // The format above stops at milliseconds, so only the last three digits are added, padded with
  // zeros: 7 becomes "007".
  if (const int micros = time.microsecond() % 1000; micros != 0) {
    text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
  }
  return text;
}

// Dereferencing is valid because the converter returns none only for an absent time, and v is
// always present. A time out of range throws ArgumentError from here.
docdb::Value ValueCodec<DateTime>::encode(const DateTime& v) { return *timestampToJson(v); }

DateTime ValueCodec<DateTime>::decode(const docdb::Value& v, const FieldContext& at) {
  if (v.type() != docdb::ValueType::Timestamp) throwWrongType(at, "a timestamp", v);
  return *timestampFromJson(v.toTimestamp());
}

}  // namespace qv::core::records
