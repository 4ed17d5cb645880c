/*
 * Builds the short English texts and voter lists that poll views show, from results already
 * computed. Nothing here reads a clock or a store: the current time, names and jersey numbers are
 * passed in. The result line relies on the leader flag set with the tally, and the lists of voters
 * and non-voters rely on each option's voterUids.
 */
#include "features/polls/models/poll_texts.h"

#include <algorithm>
#include <cmath>

namespace qv::polls {

namespace {

constexpr qint64 kMicrosPerHour = 3'600'000'000;
constexpr qint64 kMicrosPerDay = 24 * kMicrosPerHour;

QString votesWord(qint64 count) { return count == 1 ? QStringLiteral("vote") : QStringLiteral("votes"); }

QString nameOf(const teams::UidMap<QString>& names, const QString& uid) {
  const QString* name = names.find(uid);
  return name ? *name : QStringLiteral("Unnamed player");
}

}  // namespace

QString pollResultLine(const PollResults& results) {
  // A winner exists only when one option alone has the most votes, so what follows deals with no
  // votes or a tie.
  if (const std::optional<PollOptionResult> winner = pollWinner(results))
    return QStringLiteral("Won: %1 · %2 %3").arg(winner->text).arg(winner->count).arg(votesWord(winner->count));
  // Has to come before the tie: with all counts at 0, every option would match the maximum and be
  // listed as tied.
  if (results.total == 0) return QStringLiteral("No votes");
  qint64 max = 0;
  for (const PollOptionResult& option : results.options) max = std::max(max, option.count);
  QStringList tied;
  for (const PollOptionResult& option : results.options) {
    // For counts {3, 1, 3} the maximum is 3, so the first and third texts are joined.
    if (option.count == max) tied << option.text;
  }
  return QStringLiteral("Tie: %1 · %2 %3 each").arg(tied.join(QStringLiteral(", "))).arg(max).arg(votesWord(max));
}

std::optional<QString> pollClosingLabel(const Poll& poll, const core::DateTime& now) {
  // isOpen() also rules out a deadline already reached, so the time left below is above zero.
  if (!poll.closesAt || !poll.isOpen(now)) return std::nullopt;
  const qint64 left = poll.closesAt->microsecondsSinceEpoch() - now.microsecondsSinceEpoch();
  // Integer division drops the remainder: 47 hours 59 minutes give 1 day. Days are tried first, so
  // hours show only below 24, and under one hour no number is given.
  if (const qint64 days = left / kMicrosPerDay; days >= 1)
    return QStringLiteral("CLOSES IN %1 %2").arg(days).arg(days == 1 ? QStringLiteral("DAY") : QStringLiteral("DAYS"));
  if (const qint64 hours = left / kMicrosPerHour; hours >= 1)
    return QStringLiteral("CLOSES IN %1 %2")
        .arg(hours)
        .arg(hours == 1 ? QStringLiteral("HOUR") : QStringLiteral("HOURS"));
  return QStringLiteral("CLOSES SOON");
}

QString chosenOptionsSummary(const PollResults& results, const std::set<qint64>& chosen) {
  QStringList texts;
  for (qint64 index : chosen) {  // a set iterates in ascending order
    // An index without an option is skipped, so it doesn't count towards the "+N" either.
    if (index >= 0 && index < qint64(results.options.size())) texts << results.options[index].text;
  }
  if (texts.size() <= 2) return texts.join(QStringLiteral(", "));
  return texts.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(" +") + QString::number(texts.size() - 2);
}

// Each share is rounded on its own, so the percentages of a poll need not add up to 100: three
// equal shares give 33 each.
int optionPercent(const PollOptionResult& option) { return int(std::lround(option.fraction * 100)); }

QString pollTurnoutLine(const std::vector<PollWithResults>& entries, qsizetype playerCount) {
  if (entries.empty() || playerCount == 0) return QStringLiteral("No polls yet.");
  std::vector<qint64> counts;
  for (const PollWithResults& entry : entries) counts.push_back(entry.results.voterCount);
  std::sort(counts.begin(), counts.end());
  // The check above keeps this index valid, as an empty list has no middle. Three counts use index
  // 1, four use index 2.
  return QStringLiteral("Typically %1 of %2 vote.").arg(counts[counts.size() / 2]).arg(playerCount);
}

QStringList nonVoterNames(const PollWithResults& entry, const std::vector<teams::TeamMember>& players,
                          const teams::UidMap<QString>& names) {
  if (entry.poll.anonymous) return {};
  QStringList result;
  for (const teams::TeamMember& player : players) {
    // Voting means being listed under some option, so a player whose stored indexes match no
    // option is named as a non-voter.
    const bool voted =
        std::any_of(entry.results.options.begin(), entry.results.options.end(),
                    [&](const PollOptionResult& option) { return option.voterUids.contains(player.uid); });
    if (!voted) result << nameOf(names, player.uid);
  }
  return result;
}

std::map<qint64, std::vector<PollVoter>> votersByOption(const PollWithResults& entry,
                                                        const teams::UidMap<QString>& names,
                                                        const teams::UidMap<std::optional<int>>& jerseyByUid) {
  std::map<qint64, std::vector<PollVoter>> voters;
  for (const PollOptionResult& option : entry.results.options) {
    // Indexing the map creates the entry even when nobody chose the option, so callers find a list
    // for every option in the results.
    std::vector<PollVoter>& list = voters[option.index];
    for (const QString& uid : option.voterUids) {
      const std::optional<int>* jersey = jerseyByUid.find(uid);
      // A uid without an entry and an entry without a number both end up as no jersey number.
      list.push_back({uid, nameOf(names, uid), jersey ? *jersey : std::nullopt});
    }
  }
  return voters;
}

}  // namespace qv::polls
