#pragma once

#include <QString>

namespace qv::polls {

inline constexpr char kPollsCollection[] = "polls";
inline constexpr char kVotesCollection[] = "votes";

// The texts a member writes into a poll keep the composer's lengths.
inline constexpr qsizetype kMaxPollTextLength = 80;

inline QString pollsPath(const QString& teamId) { return QStringLiteral("teams/%1/polls").arg(teamId); }
inline QString votesPath(const QString& teamId, const QString& pollId) {
  return QStringLiteral("teams/%1/polls/%2/votes").arg(teamId, pollId);
}

}  // namespace qv::polls
