/*
 * Turns the loosely typed player list of an import request into entries ready for inviting. An
 * item is first read on its own and then compared with the e-mails accepted so far, so the result
 * depends on the list's order. A bad item raises the skipped count instead of failing the request.
 */
#include "backend/import/player_entries.h"

#include <QSet>
#include <QVariantMap>

#include "backend/core/text_limits.h"
#include "backend/teams/request_values.h"
#include "features/import/models/player_import_row.h"

namespace qv::backend::importing {

namespace {

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

std::optional<PlayerEntry> readEntry(const QVariant& item) {
  if (item.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap map = item.toMap();
  const QVariant name = map.value(QStringLiteral("playerName"));
  const QVariant email = map.value(QStringLiteral("email"));
  if (!isText(name) || !isText(email)) return std::nullopt;
  PlayerEntry entry{.playerName = name.toString().trimmed(), .email = email.toString().trimmed().toLower()};
  if (!teams::isStoredName(entry.playerName) || !qv::importing::looksLikeEmail(entry.email)) return std::nullopt;
  const QVariant jersey = map.value(QStringLiteral("jerseyNumber"));
  bool whole = false;
  const int number = jersey.toInt(&whole);
  // Text such as "7" would also convert through toInt, so the type is tested separately and only a
  // real number passes.
  const bool isNumber = jersey.typeId() == QMetaType::Int || jersey.typeId() == QMetaType::LongLong ||
                        jersey.typeId() == QMetaType::Double;
  // Comparing with the double rules out fractions: 7.0 gives jersey 7, while 7.5 equals no int, so
  // the player is kept without a jersey.
  if (isNumber && whole && jersey.toDouble() == number && number >= 0 && number <= 99) entry.jerseyNumber = number;
  const QVariant position = map.value(QStringLiteral("position"));
  if (isText(position)) {
    const QString text = position.toString().trimmed();
    if (!text.isEmpty() && fitsLength(text, kMaxShortTextLength)) entry.position = text;
  }
  return entry;
}

}  // namespace

PlayerEntries readPlayerEntries(const QVariantList& players) {
  PlayerEntries entries;
  QSet<QString> seen;
  for (const QVariant& item : players) {
    std::optional<PlayerEntry> entry = readEntry(item);
    // An entry that does not read never reaches seen, so a later good one with the same e-mail is
    // still taken.
    if (!entry || seen.contains(entry->email)) {
      ++entries.skipped;
      continue;
    }
    seen.insert(entry->email);
    entries.valid.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace qv::backend::importing
