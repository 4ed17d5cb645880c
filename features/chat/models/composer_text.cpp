/*
 * Takes a mention from typed letters to the uids sent with a message. mentionQuery finds the
 * letters after the "@", suggestMentions filters people by them, and insertMention finds the same
 * "@" again and puts the picked name in its place. MentionPicks remembers name and uid pairs and
 * later returns those whose names still stand in the text. Positions and lengths are in UTF-16
 * units.
 */
#include "features/chat/models/composer_text.h"

#include <QList>

namespace qv::chat {

std::optional<QString> mentionQuery(const QString& text, std::optional<int> cursor) {
  if (!cursor || *cursor < 0 || *cursor > text.size()) return std::nullopt;
  const QString before = text.left(*cursor);
  const qsizetype at = before.lastIndexOf(QLatin1Char('@'));
  if (at < 0) return std::nullopt;
  // Empty when the cursor is right after the "@", which is a query that matches every name and not
  // the same as none.
  const QString query = before.mid(at + 1);
  if (query.contains(QLatin1Char(' ')) || query.contains(QLatin1Char('\n'))) return std::nullopt;
  return query;
}

std::vector<MentionCandidate> suggestMentions(const std::vector<MentionCandidate>& candidates,
                                              const std::optional<QString>& query, const std::optional<QString>& uid) {
  std::vector<MentionCandidate> offered;
  if (!query) return offered;
  const QString wanted = query->toLower();
  for (const MentionCandidate& candidate : candidates) {
    if (offered.size() == size_t(kMaxMentionSuggestions)) break;
    // With no user the comparison is never equal, so nobody is left out by uid.
    if (candidate.uid == uid || !candidate.displayName) continue;
    if (candidate.displayName->toLower().contains(wanted)) offered.push_back(candidate);
  }
  return offered;
}

std::optional<MentionInsertion> insertMention(const QString& text, int cursor, const QString& displayName) {
  if (cursor < 0 || cursor > text.size()) return std::nullopt;
  const qsizetype at = text.left(cursor).lastIndexOf(QLatin1Char('@'));
  if (at < 0) return std::nullopt;
  const QString inserted = QLatin1Char('@') + displayName + QLatin1Char(' ');
  return MentionInsertion{.text = text.left(at) + inserted + text.mid(cursor), .cursor = int(at + inserted.size())};
}

void MentionPicks::add(const QString& displayName, const QString& uid) {
  // A search in a plain list keeps the order of first picking, which mentionedUidsOf passes on.
  for (auto& [name, picked] : m_picks) {
    if (name == displayName) {
      picked = uid;
      return;
    }
  }
  m_picks.emplace_back(displayName, uid);
}

QList<QString> MentionPicks::mentionedUidsOf(const QString& text) const {
  QList<QString> uids;
  for (const auto& [name, uid] : m_picks) {
    if (text.contains(QLatin1Char('@') + name)) uids.append(uid);
  }
  return uids;
}

QString replySnippet(const QString& text) {
  if (text.size() <= kReplySnippetLength) return text;
  return text.left(kReplySnippetLength) + QChar(0x2026);
}

}  // namespace qv::chat
