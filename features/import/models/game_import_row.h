#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "features/import/models/import_row_status.h"
#include "features/schedule/models/event_enums.h"
#include "features/schedule/models/team_event.h"

namespace qv::importing {

// One row of a games file, its texts as read. Rows are replaced, never changed.
struct GameImportRow {
  int line = 0;
  bool quoteError = false;
  QString opponent;
  QString date;
  QString time;
  std::optional<QString> location;  // none when the file has no such column
  std::optional<QString> notes;
  QString homeAway;
  QString jersey;

  ImportRowStatus status() const;
  // The first problem of the row, none when ready.
  std::optional<QString> issue() const;

  bool operator==(const GameImportRow&) const = default;
};

// The local start of a game: the date (ISO 8601, else month/day/year) at
// the time as core::parseTimeOfDay reads it (12- or 24-hour); none when
// either does not read or the time is blank.
std::optional<QDateTime> gameStartTime(const QString& date, const QString& time);
// A game's date alone (ISO 8601, else month/day/year).
std::optional<QDate> parseGameDate(const QString& text);
// "10/4/26" is 4 October 2026; a day past the month's end runs on into the
// next month (2/30/2026 is 2 March); none unless three whole numbers with
// the month 1-12 and the day 1-31.
std::optional<QDate> parseSlashDate(const QString& text);
// "home"/"h", "away"/"a", any letter case; none otherwise.
std::optional<schedule::HomeAway> parseHomeAway(const QString& text);
// "light"/"l"/"white", "dark"/"d"/"black"; none otherwise.
std::optional<schedule::JerseyShade> parseJerseyShade(const QString& text);

// The game a ready row adds, created by uid at now; no id yet.
schedule::TeamEvent gameRowToEvent(const GameImportRow& row, core::DateTime now, const QString& uid);

}  // namespace qv::importing
