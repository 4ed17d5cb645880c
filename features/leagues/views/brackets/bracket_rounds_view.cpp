/*
 * Places the cards of a bracket by computed coordinates on one plain widget, with no Qt layout.
 * Rounds are walked from the left while one vector holds the current column's match centres; each
 * later round replaces it with the midpoints of neighbouring pairs. The name labels and cards
 * become children of the returned widget, which has no parent until the caller gives it one.
 */
#include "features/leagues/views/brackets/bracket_rounds_view.h"

#include "core/ui/layout/themed_text.h"
#include "features/leagues/models/bracket_labels.h"
#include "features/leagues/views/brackets/bracket_match_card.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace {

constexpr int kColumnGap = 52;
constexpr int kMatchGap = 34;
constexpr int kNameHeight = 14;
constexpr int kNameGap = 14;

// Both scores in and different.
bool isDecided(const BracketResult& result) {
  return result.homeScore && result.awayScore && *result.homeScore != *result.awayScore;
}

BracketEntrant entrantOf(const BracketMatch& match, bool top, int roundCount, const BracketTeams& teams) {
  const std::optional<QString>& teamId = top ? match.topTeamId : match.bottomTeamId;
  const bool decided = isDecided(match.result);
  // Home is the top entrant, so comparing the test with `top` serves both sides: at 2-3 it is
  // false, which makes `won` false for the top and true for the bottom.
  const bool won = decided && (*match.result.homeScore > *match.result.awayScore) == top;
  // The top entrant stays strong until it has lost a decided match, while the bottom one is strong
  // only after winning.
  BracketEntrant entrant{.label = bracketEntrantLabel(match, top, roundCount, teams.names),
                         .score = top ? match.result.homeScore : match.result.awayScore,
                         .strong = top ? !(decided && !won) : won,
                         .winner = won};
  if (teamId && teams.colors.contains(*teamId)) entrant.color = teams.colors.value(*teamId);
  return entrant;
}

}  // namespace

QWidget* bracketRoundsView(const BracketLayout& layout, const BracketTeams& teams,
                           std::function<void(const QString& gameId)> open) {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("bracket_rounds_view"));
  const int roundCount = int(layout.size());
  const int firstMatches = roundCount ? int(layout.front().size()) : 0;
  // Gaps lie between matches only: four of them take 4 * 78 + 3 * 34 = 414, and an empty layout
  // takes 0.
  const int boxHeight = firstMatches * BracketMatchCard::kHeight + std::max(0, firstMatches - 1) * kMatchGap;
  const int top = kNameHeight + kNameGap;
  // Each match's centre in its column's box; later ones between their feeders.
  std::vector<double> centres;
  for (int i = 0; i < firstMatches; ++i)
    centres.push_back(i * (BracketMatchCard::kHeight + kMatchGap) + BracketMatchCard::kHeight / 2.0);
  for (int round = 0; round < roundCount; ++round) {
    const int x = round * (BracketMatchCard::kWidth + kColumnGap);
    auto* name = leagueText(bracketRoundName(round, roundCount), {.size = 10, .color = mutedColor, .mono = true});
    name->setParent(view);
    name->setGeometry(x, 0, BracketMatchCard::kWidth, kNameHeight);
    if (round > 0) {
      std::vector<double> next;
      // Centres 39, 151, 263 and 375 become 95 and 319, then 207. A centre without a partner is
      // dropped.
      for (size_t j = 0; j + 1 < centres.size(); j += 2) next.push_back((centres[j] + centres[j + 1]) / 2);
      centres = std::move(next);
    }
    for (const BracketMatch& match : layout[round]) {
      std::function<void()> tap;
      // The callback and the id are captured by value, so a tap does not depend on `layout` or
      // `open` outliving this call.
      if (open && match.result.gameId) tap = [open, gameId = *match.result.gameId] { open(gameId); };
      auto* card =
          new BracketMatchCard(entrantOf(match, true, roundCount, teams), entrantOf(match, false, roundCount, teams),
                               bool(match.topTeamId), isDecided(match.result), std::move(tap), view);
      card->setProperty("matchKey", bracketMatchKey(match.round, match.slot));
      // The slot is used as an index unchecked, so it must be below the number of centres this
      // round has.
      const double centre = centres[match.slot];
      card->move(x, top + int(centre - BracketMatchCard::kHeight / 2.0));
    }
  }
  const int width = roundCount * BracketMatchCard::kWidth + std::max(0, roundCount - 1) * kColumnGap;
  view->setFixedSize(width, top + boxHeight);
  return view;
}

}  // namespace qv::leagues
