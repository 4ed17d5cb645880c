/*
 * Reads the loosely typed answer for a public league page into plain structs, then derives result
 * lines and standings from them. Small readers check each value's actual type before converting
 * it, so a bad field is left at its default without discarding the rest. Standings are computed
 * from the games alone and identify teams by name, since the games read here carry no team ids.
 */
#include "features/leagues/models/public_league_view.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::leagues {

namespace {

// A missing key gives an invalid QVariant, which fails the type test too. Checking the type first
// also stops toString() from turning a number such as 7 into "7".
std::optional<QString> textOf(const QVariantMap& map, const QString& key) {
  const QVariant value = map.value(key);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

// Accepts a number in whichever numeric type it arrives, as long as it is whole: 3 and 3.0 both
// give 3, while 2.5, "3" and true give nothing.
std::optional<qint64> wholeNumberOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong number = value.toULongLong();
      // A larger value would turn negative in the signed conversion.
      if (number > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return qint64(number);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double number = value.toDouble();
      // Within the range where doubles still hold every whole number.
      if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9.0e15) return std::nullopt;
      return qint64(number);
    }
    default: return std::nullopt;
  }
}

std::optional<int> scoreOf(const QVariantMap& game, const QString& key) {
  const std::optional<qint64> score = wholeNumberOf(game.value(key));
  // Checked in 64 bits before narrowing, so an oversized score counts as missing instead of
  // becoming a different number.
  if (!score || *score < std::numeric_limits<int>::min() || *score > std::numeric_limits<int>::max())
    return std::nullopt;
  return int(*score);
}

PublicLeagueGame gameOf(const QVariantMap& game) {
  PublicLeagueGame read;
  // Beyond about 285,000 years the instant no longer fits in microseconds.
  constexpr qint64 kLatestMillis = std::numeric_limits<qint64>::max() / 1000;
  const std::optional<qint64> millis = wholeNumberOf(game.value(QStringLiteral("startTime")));
  // Bounding both signs keeps the multiplication by 1000 from overflowing; a time outside the
  // range leaves startTime empty but keeps the game.
  if (millis && *millis <= kLatestMillis && *millis >= -kLatestMillis)
    read.startTime = core::DateTime::fromMicrosecondsSinceEpoch(*millis * 1000);
  read.homeTeamName = textOf(game, QStringLiteral("homeTeamName"));
  read.awayTeamName = textOf(game, QStringLiteral("awayTeamName"));
  read.location = textOf(game, QStringLiteral("location"));
  read.homeScore = scoreOf(game, QStringLiteral("homeScore"));
  read.awayScore = scoreOf(game, QStringLiteral("awayScore"));
  return read;
}

// Finds a team's row by exact, case-sensitive name, or appends one with the name doubling as its
// id. The returned reference holds only until a later call appends a row.
StandingRow& rowNamed(Standings& rows, const QString& name) {
  for (StandingRow& row : rows) {
    if (row.name == name) return row;
  }
  rows.push_back({.teamId = name, .name = name});
  return rows.back();
}

}  // namespace

PublicLeagueView readPublicLeagueView(const QVariantMap& response) {
  PublicLeagueView view;
  const QVariant org = response.value(QStringLiteral("org"));
  if (org.typeId() == QMetaType::QVariantMap) {
    const QVariantMap map = org.toMap();
    // An empty name is treated like a missing one, so the view keeps its default "League".
    if (const std::optional<QString> name = textOf(map, QStringLiteral("name")); name && !name->isEmpty())
      view.name = *name;
    if (const std::optional<QString> color = textOf(map, QStringLiteral("colorHex"))) view.colorHex = *color;
    if (const std::optional<QString> logo = textOf(map, QStringLiteral("logoUrl")); logo && !logo->isEmpty())
      view.logoUrl = *logo;
  }
  const QVariant games = response.value(QStringLiteral("games"));
  if (games.typeId() == QMetaType::QVariantList) {
    for (const QVariant& game : games.toList()) {
      // A map with none of the expected keys still adds a game, with all its fields empty.
      if (game.typeId() == QMetaType::QVariantMap) view.games.push_back(gameOf(game.toMap()));
    }
  }
  return view;
}

QString publicResultLine(const PublicLeagueGame& game) {
  // Guards the dereferences below, as either score may be absent.
  if (!game.hasResult()) return {};
  return QStringLiteral("FINAL · ") + QString::number(*game.homeScore) + QChar(0x2013) +
         QString::number(*game.awayScore);
}

Standings computePublicStandings(const std::vector<PublicLeagueGame>& games) {
  Standings rows;
  for (const PublicLeagueGame& game : games) {
    if (!game.homeTeamName || !game.awayTeamName || game.homeTeamName->isEmpty() || game.awayTeamName->isEmpty())
      continue;
    // Both noted first, in the order met; the pointers are taken after,
    // since noting a name may move the rows.
    rowNamed(rows, *game.homeTeamName);
    rowNamed(rows, *game.awayTeamName);
    // Games without a result have still added their teams, which fixes the order in which names
    // were first met; teams that never get a result are removed later.
    if (!game.hasResult()) continue;
    StandingRow* homeRow = &rowNamed(rows, *game.homeTeamName);
    StandingRow* awayRow = &rowNamed(rows, *game.awayTeamName);
    if (*game.homeScore > *game.awayScore) {
      ++homeRow->wins;
      ++awayRow->losses;
    } else if (*game.homeScore < *game.awayScore) {
      ++awayRow->wins;
      ++homeRow->losses;
    } else {
      ++homeRow->ties;
      ++awayRow->ties;
    }
  }
  // Runs after all games are counted, since a team's first result may come late in the list.
  std::erase_if(rows, [](const StandingRow& row) { return row.wins + row.losses + row.ties == 0; });
  // One win and two ties equal two wins at 4 points, so the name decides. "Reds" and "REDS" are
  // separate rows that compare equal here, and the stable sort keeps them in the order first met.
  std::stable_sort(rows.begin(), rows.end(), [](const StandingRow& a, const StandingRow& b) {
    if (a.points() != b.points()) return a.points() > b.points();
    return a.name.toLower() < b.name.toLower();
  });
  return rows;
}

}  // namespace qv::leagues
