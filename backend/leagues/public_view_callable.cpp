/*
 * Answers a request for a league's public page from its share id alone. The throttle is asked
 * first, then the id is checked for shape, matched to a league, and followed to one season and
 * that season's games. A malformed id, an unknown one, an unreadable league record and a league
 * that isn't active all end as an empty optional, so they share one answer and one recorded miss.
 * The answer is built field by field from the records, so a field added to a model stays out of it
 * until it is copied here.
 */
#include "backend/leagues/public_view_callable.h"

#include <QVariantList>
#include <exception>
#include <optional>

#include "backend/core/callable_request.h"
#include "backend/core/local_backend.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/teams/invite_throttle.h"
#include "core/records/record.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::LeagueGame;
using qv::leagues::Organization;
using qv::leagues::OrgSeason;

// Longer than any share id the settings make.
constexpr qsizetype kMaxShareIdLength = 128;

// One code and one text for every caller of this, so the answer does not tell an archived league
// from an id that never existed.
[[noreturn]] void failLinkInactive() {
  failLeague(QStringLiteral("not-found"), QStringLiteral("That link is no longer active."));
}

std::optional<QString> shareIdOf(const QVariantMap& data) {
  const QVariant value = data.value(QStringLiteral("shareId"));
  // The type is checked before toString, which would turn the number 42 into the text "42" and let
  // it through as an id.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString shareId = value.toString();
  if (shareId.isEmpty() || shareId.size() > kMaxShareIdLength) return std::nullopt;
  return shareId;
}

// The id is taken by value because the coroutine's frame must own it across the suspension; the
// database is only referenced and has to outlive the task.
async::Task<std::optional<Organization>> sharedLeague(docdb::Database& trusted, QString shareId) {
  const docdb::Query query = trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
                                 .where(QStringLiteral("publicShareId"), docdb::FilterOp::Equal, shareId)
                                 .limit(1);
  const docdb::QuerySnapshot found = co_await query.get();
  if (found.docs().empty()) co_return std::nullopt;
  const docdb::DocumentSnapshot& league = found.docs().front();
  try {
    Organization organization = core::fromData<Organization>(league.data(), league.id());
    // The query matches on the share id alone, so a league that is no longer active is still found
    // and has to be turned away here.
    if (organization.status != qv::leagues::OrgStatus::active) co_return std::nullopt;
    co_return organization;
  } catch (const std::exception&) {
    // A stored league that can't be read counts as no league, rather than failing the call with
    // another error.
    co_return std::nullopt;
  }
}

// The season named current when it is one of the league's, else the newest.
async::Task<std::optional<QString>> shownSeasonId(docdb::Database& trusted, Organization league) {
  const docdb::CollectionReference seasonsRef =
      leagueRef(trusted, *league.id).collection(QString::fromLatin1(qv::leagues::kOrgSeasonsCollection));
  const docdb::QuerySnapshot seasons = co_await seasonsRef.get();
  std::optional<QString> newest;
  std::optional<core::DateTime> newestAt;
  for (const docdb::DocumentSnapshot& season : seasons.docs()) {
    // Compared before the record is read, so the league's current season is chosen even when its
    // own fields can't be parsed. An unset currentSeasonId equals no id, and the loop then goes on
    // to find the newest.
    if (league.currentSeasonId == season.id()) co_return season.id();
    try {
      const OrgSeason read = core::fromData<OrgSeason>(season.data(), season.id());
      // Strictly later wins, so of two seasons created at the same moment the first one listed is
      // kept. A season that fails to parse throws before this and is passed over.
      if (!newestAt || read.createdAt > *newestAt) {
        newestAt = read.createdAt;
        newest = season.id();
      }
    } catch (const std::exception&) {
    }
  }
  // Still empty when the league has no readable season; the view then answers with the league and
  // an empty list of games.
  co_return newest;
}

QVariantMap publicGame(const LeagueGame& game) {
  // Whole milliseconds, with any fraction dropped: a start at 2000 seconds is 2,000,000,000
  // microseconds and goes out as 2,000,000.
  QVariantMap shown{{QStringLiteral("startTime"), qlonglong(game.startTime.microsecondsSinceEpoch() / 1000)},
                    {QStringLiteral("homeTeamName"), game.homeTeamName},
                    {QStringLiteral("awayTeamName"), game.awayTeamName}};
  if (game.location && !game.location->isEmpty()) shown.insert(QStringLiteral("location"), *game.location);
  // The scores are dereferenced without a check of their own, so this relies on isDecided holding
  // only when both are set.
  if (qv::leagues::isDecided(game)) {
    shown.insert(QStringLiteral("homeScore"), *game.homeScore);
    shown.insert(QStringLiteral("awayScore"), *game.awayScore);
  }
  return shown;
}

}  // namespace

async::Task<QVariantMap> getPublicOrgView(BackendServices& services, teams::InviteThrottle& throttle,
                                          CallableRequest request) {
  // Comes before the lookup, so a caller already held back costs no query and learns nothing, even
  // with a right id.
  throttle.check(request);
  const std::optional<QString> shareId = shareIdOf(request.data);
  docdb::Database& trusted = services.database;
  std::optional<Organization> league;
  if (shareId) {
    async::Task<std::optional<Organization>> finding = sharedLeague(trusted, *shareId);
    league = co_await finding;
  }
  if (!league) {
    // The miss has to be recorded before the failure, which does not return.
    throttle.recordMiss(request);
    failLinkInactive();
  }

  QVariantMap org{{QStringLiteral("name"), league->name}, {QStringLiteral("colorHex"), league->colorHex}};
  if (league->logoUrl) org.insert(QStringLiteral("logoUrl"), *league->logoUrl);
  QVariantList games;
  async::Task<std::optional<QString>> choosing = shownSeasonId(trusted, *league);
  const std::optional<QString> seasonId = co_await choosing;
  if (seasonId) {
    const docdb::Query query = leagueGames(trusted, *league->id)
                                   .where(QStringLiteral("seasonId"), docdb::FilterOp::Equal, *seasonId)
                                   .orderBy(QStringLiteral("startTime"), docdb::Direction::Ascending);
    for (const LeagueGame& game : readableGames(co_await query.get())) games << publicGame(game);
  }
  co_return QVariantMap{{QStringLiteral("org"), org}, {QStringLiteral("games"), games}};
}

}  // namespace qv::backend::leagues
