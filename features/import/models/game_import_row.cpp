/*
 * Judges one row of a games file and makes a game event from a good one. The row keeps its cells
 * as text, and the parsers run afresh on each call. issue() tries the cells in a fixed order and
 * stops at the first problem, status() follows from it, and gameRowToEvent reads the cells again
 * through the same parsers. A row without an issue therefore has a start time, while converting a
 * row whose date or time does not read throws.
 */
#include "features/import/models/game_import_row.h"

#include <QStringList>
#include <QTime>
#include <stdexcept>

#include "core/time/time_of_day_parse.h"

namespace qv::importing {

namespace {

using schedule::HomeAway;
using schedule::JerseyShade;

// Blank text, a fraction such as "4.5" and a number too large for int all fail in toInt and give
// none.
std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// A time after the date is dropped: "2026-10-04T19:15" gives 4 October 2026, as the game's time
// has a column of its own.
std::optional<QDate> isoDate(const QString& text) {
  const QDate date = QDate::fromString(text, Qt::ISODate);
  if (date.isValid()) return date;
  const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (dateTime.isValid()) return dateTime.date();
  return std::nullopt;
}

std::optional<QDate> gameDate(const QString& text) {
  const QString trimmed = text.trimmed();
  // Trimming happens here because isoDate takes its text as it stands.
  if (trimmed.isEmpty()) return std::nullopt;
  if (const std::optional<QDate> date = isoDate(trimmed)) return date;
  return parseSlashDate(trimmed);
}

// Used for the optional cells: a blank one is fine, and only text that no parser knows is a
// problem.
bool isFilledAndUnknown(const QString& text, bool known) { return !text.trimmed().isEmpty() && !known; }

std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return text->trimmed();
}

}  // namespace

std::optional<QDate> parseSlashDate(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  const std::optional<int> month = wholeNumber(parts[0]);
  const std::optional<int> day = wholeNumber(parts[1]);
  std::optional<int> year = wholeNumber(parts[2]);
  if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  // Short years land in this century: 26 becomes 2026 and 99 becomes 2099.
  if (*year <= 99) *year += 2000;
  // Built from the first of the month, as QDate would refuse 30 February outright. For 2/30/2026,
  // 1 February plus 29 days is 2 March.
  const QDate first(*year, *month, 1);
  if (!first.isValid()) return std::nullopt;
  return first.addDays(*day - 1);
}

std::optional<QDate> parseGameDate(const QString& text) { return gameDate(text); }

std::optional<QDateTime> gameStartTime(const QString& date, const QString& time) {
  const std::optional<QDate> day = gameDate(date);
  if (!day) return std::nullopt;
  const std::optional<QTime> clock = core::parseTimeOfDay(time);
  if (!clock) return std::nullopt;
  return QDateTime(*day, *clock);
}

std::optional<HomeAway> parseHomeAway(const QString& text) {
  const QString value = text.trimmed().toLower();
  if (value == QLatin1String("home") || value == QLatin1String("h")) return HomeAway::home;
  if (value == QLatin1String("away") || value == QLatin1String("a")) return HomeAway::away;
  return std::nullopt;
}

std::optional<JerseyShade> parseJerseyShade(const QString& text) {
  const QString value = text.trimmed().toLower();
  if (value == QLatin1String("light") || value == QLatin1String("l") || value == QLatin1String("white")) {
    return JerseyShade::light;
  }
  if (value == QLatin1String("dark") || value == QLatin1String("d") || value == QLatin1String("black")) {
    return JerseyShade::dark;
  }
  return std::nullopt;
}

// Derived from issue(), so a row that needs a fix can always say why.
ImportRowStatus GameImportRow::status() const { return issue() ? ImportRowStatus::needsFix : ImportRowStatus::ready; }

std::optional<QString> GameImportRow::issue() const {
  if (quoteError) return QStringLiteral("unmatched quote - fix this line in the file");
  if (opponent.trimmed().isEmpty()) return QStringLiteral("missing - add an opponent");
  // A blank date gets this message too; only the time has a separate one for blank.
  if (!gameDate(date)) return QStringLiteral("date doesn't parse - use YYYY-MM-DD");
  if (time.trimmed().isEmpty()) return QStringLiteral("missing - add a time like 7:15 PM or 19:15");
  if (!core::parseTimeOfDay(time)) return QStringLiteral("time doesn't parse - use 7:15 PM or 19:15");
  // Without this check an unknown word would be dropped silently, since parseHomeAway gives none
  // for it just as for a blank.
  if (isFilledAndUnknown(homeAway, parseHomeAway(homeAway).has_value())) {
    return QStringLiteral("home_away isn't recognised - use home or away");
  }
  if (isFilledAndUnknown(jersey, parseJerseyShade(jersey).has_value())) {
    return QStringLiteral("jersey isn't recognised - use light or dark");
  }
  return std::nullopt;
}

schedule::TeamEvent gameRowToEvent(const GameImportRow& row, core::DateTime now, const QString& uid) {
  const std::optional<QDateTime> start = gameStartTime(row.date, row.time);
  // There is no fallback start, so the caller has to check the row's status before converting it.
  if (!start) throw std::invalid_argument("a game is made only from a row whose date and time read");
  schedule::TeamEvent event;
  event.type = schedule::EventType::game;
  event.title = row.opponent.trimmed();
  event.startTime = core::DateTime::fromQDateTime(*start);
  // A column the file lacks and a cell with only blanks both end up as none, never as empty text.
  event.location = trimmedOrNone(row.location);
  event.notes = trimmedOrNone(row.notes);
  event.homeAway = parseHomeAway(row.homeAway);
  event.jersey = parseJerseyShade(row.jersey);
  event.createdBy = uid;
  event.createdAt = now;
  return event;
}

}  // namespace qv::importing
