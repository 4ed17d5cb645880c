/*
 * Matches the whole text against one pattern, then checks the ranges the pattern leaves open and
 * turns a 12-hour reading into a 24-hour one.
 */
#include "core/time/time_of_day_parse.h"

#include <QRegularExpression>

namespace qv::core {

std::optional<QTime> parseTimeOfDay(const QString& text) {
  // hour, then ":minute" with an optional ":second", then an optional AM or PM mark.
  static const QRegularExpression shape(
      QStringLiteral(R"(^(\d{1,2})(?::(\d{1,2})(?::(\d{1,2}))?)?\s*(?:([ap])\.?\s*(?:m\.?)?)?$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = shape.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const bool hasMinutes = match.capturedLength(2) > 0;
  const bool hasMark = match.capturedLength(4) > 0;
  if (!hasMinutes && !hasMark) return std::nullopt;
  int hour = match.captured(1).toInt();
  const int minute = hasMinutes ? match.captured(2).toInt() : 0;
  // Seconds are dropped from the result but must still be in range, so "6:30:61" is refused.
  if (minute > 59 || (match.capturedLength(3) > 0 && match.captured(3).toInt() > 59)) return std::nullopt;
  if (hasMark) {
    if (hour < 1 || hour > 12) return std::nullopt;
    const bool afternoon = match.captured(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
    // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19.
    hour = hour % 12 + (afternoon ? 12 : 0);
  } else if (hour > 23) {
    return std::nullopt;
  }
  return QTime(hour, minute);
}

}  // namespace qv::core
