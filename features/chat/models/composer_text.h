#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "features/chat/models/thread_people.h"

namespace qv::chat {

// The composer's field holds at most this many lines; an edit that would
// make more is refused whole.
inline constexpr int kComposerMaxLines = 8;
inline constexpr int kMaxMentionSuggestions = 6;
inline constexpr qsizetype kReplySnippetLength = 120;

// The text after the last "@" before the cursor, possibly empty; none
// without a cursor inside the text, without an "@", or when a space or a
// line break comes between the "@" and the cursor.
std::optional<QString> mentionQuery(const QString& text, std::optional<int> cursor);

// Up to six candidates with a name containing the query in any case, the
// user left out, in candidate order; none without a query.
std::vector<MentionCandidate> suggestMentions(const std::vector<MentionCandidate>& candidates,
                                              const std::optional<QString>& query, const std::optional<QString>& uid);

// The text with the "@" and what follows it up to the cursor replaced by
// "@" + name + " ", and the cursor right after; none when the cursor is
// outside the text or no "@" comes before it.
struct MentionInsertion {
  QString text;
  int cursor = 0;
};
std::optional<MentionInsertion> insertMention(const QString& text, int cursor, const QString& displayName);

// The people picked from the suggestions since the last send, in the order
// first picked; picking a name again points it at the later uid.
class MentionPicks {
 public:
  void add(const QString& displayName, const QString& uid);
  void clear() { m_picks.clear(); }
  bool isEmpty() const { return m_picks.empty(); }
  // The uids whose "@" + name still stands in the text (exact case).
  QList<QString> mentionedUidsOf(const QString& text) const;

 private:
  std::vector<std::pair<QString, QString>> m_picks;
};

// The quoted part of a replied message: the text itself up to 120 UTF-16
// units, else its first 120 and "…".
QString replySnippet(const QString& text);

}  // namespace qv::chat
