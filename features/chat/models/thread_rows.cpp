/*
 * Works out what a thread's rows show: day labels, sender groups, who has seen a message and who
 * is typing. The current time comes in as an argument wherever a label depends on it. seenReaders
 * feeds seenBySheetEntries, which relies on its filter.
 */
#include "features/chat/models/thread_rows.h"

#include <algorithm>

#include "core/formatting/date_format.h"

namespace qv::chat {

MessageRowPlan messageRowPlan(const Message& message, const Message* older) {
  // The oldest message at hand takes the defaults, so it gets both a day label and a sender line.
  if (!older) return {};
  const bool newDay = !core::isSameDay(older->createdAt, message.createdAt);
  return {.newDay = newDay, .startsGroup = newDay || older->senderUid != message.senderUid};
}

QString messageDayLabel(const core::DateTime& time, const core::DateTime& now) {
  const int days = core::daysFromToday(time, now);
  if (days == 0) return QStringLiteral("TODAY");
  // A date ahead of `now` gives a positive count and falls through to the written date.
  if (days == -1) return QStringLiteral("YESTERDAY");
  return core::formatWeekdayMonthDayUpper(time);
}

std::vector<ChatReader> seenReaders(const std::vector<ChatReader>& readers, const core::DateTime& createdAt) {
  std::vector<ChatReader> seen;
  for (const ChatReader& reader : readers)
    if (reader.readAt && reader.readAt->microsecondsSinceEpoch() >= createdAt.microsecondsSinceEpoch())
      seen.push_back(reader);
  return seen;
}

std::vector<ChatReader> seenBySheetEntries(const std::vector<ChatReader>& seen,
                                           const std::vector<ChatReader>& readers) {
  std::vector<ChatReader> entries = seen;
  // Each entry of `seen` must have a readAt, as it is dereferenced unchecked; seenReaders lets no
  // other reader through. Equal times keep reader order.
  std::stable_sort(entries.begin(), entries.end(), [](const ChatReader& a, const ChatReader& b) {
    return a.readAt->microsecondsSinceEpoch() > b.readAt->microsecondsSinceEpoch();
  });
  for (const ChatReader& reader : readers)
    if (!reader.readAt) entries.push_back(reader);
  return entries;
}

QString seenLabel(const core::DateTime& readAt, const core::DateTime& now) {
  const QString when =
      core::daysFromToday(readAt, now) == 0 ? core::formatTimeOfDay(readAt) : core::formatWeekdayMonthDay(readAt);
  return QStringLiteral("Seen ") + when;
}

QString typingText(const std::vector<TypingStatus>& statuses) {
  const auto nameAt = [&](size_t i, const char* fallback) {
    return statuses[i].displayName.value_or(QString::fromLatin1(fallback));
  };
  switch (statuses.size()) {
    case 0: return {};
    case 1: return nameAt(0, "Someone") + QStringLiteral(" is typing");
    case 2:
      return nameAt(0, "Someone") + QStringLiteral(" and ") + nameAt(1, "someone else") + QStringLiteral(" are typing");
    default: break;
  }
  // At least 1 here, as sizes 0 to 2 have returned above.
  const qsizetype others = qsizetype(statuses.size()) - 2;
  return nameAt(0, "Someone") + QStringLiteral(", ") + nameAt(1, "someone else") + QStringLiteral(", and ") +
         QString::number(others) + (others == 1 ? QStringLiteral(" other") : QStringLiteral(" others")) +
         QStringLiteral(" are typing");
}

int seenAvatarsWidth(int seenCount) {
  if (seenCount <= 0) return 0;
  const int shown = std::min(seenCount, kSeenShown);
  // The last item takes its full 16 and each one before it takes 11. Two readers give 1 * 11 + 16
  // = 27; past four, the chip is the last item after four avatars.
  return seenCount > kSeenShown ? shown * 11 + 16 : (shown - 1) * 11 + 16;
}

int typingAvatarsWidth(int avatars, int overflow) {
  if (avatars <= 0 && overflow <= 0) return 0;
  // `avatars` must already be capped by the caller, with the remainder in `overflow`. A chip
  // counts as one more item, so all the avatars then take 12.
  return overflow > 0 ? avatars * 12 + 18 : (avatars - 1) * 12 + 18;
}

}  // namespace qv::chat
