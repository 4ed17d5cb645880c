/*
 * Turns a lineup into a short text card. lineupCardRows walks the template and looks up who is
 * placed in each slot, buildLineupCard puts those rows under a header made from the event, and
 * lineupCardShareText flattens the finished card into lines.
 */
#include "features/schedule/print/lineup_card_builder.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/formatting/date_format.h"
#include "core/records/record_errors.h"

namespace qv::schedule {

namespace {

// Splits on runs of white space, so "  Ada   Park " gives "Park". A uid with no entry and a blank
// name both give "Unnamed".
QString surnameOf(const std::map<QString, QString>& names, const QString& uid) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  const auto found = names.find(uid);
  if (found == names.end()) return QStringLiteral("Unnamed");
  const QStringList words = found->second.trimmed().split(space, Qt::SkipEmptyParts);
  return words.isEmpty() ? QStringLiteral("Unnamed") : words.last();
}

}  // namespace

// The template drives the walk, so rows and entries come in its order, not the map's, and an
// assignment to a slot the template lacks is never shown.
QList<LineupCardRow> lineupCardRows(const LineupTemplate& lineupTemplate, const std::map<QString, QString>& assignments,
                                    const std::map<QString, QString>& names) {
  QList<LineupCardRow> rows;
  for (const LineupGroup& group : lineupTemplate.groups) {
    for (const LineupUnit& unit : group.units) {
      QStringList entries;
      for (const LineupSlot& slot : unit.slotList) {
        const auto placed = assignments.find(lineupSlotKey(group.id, unit.id, slot.id));
        if (placed == assignments.end()) continue;
        const QString word = surnameOf(names, placed->second);
        entries << (group.kind == LineupGroupKind::list
                        ? slot.shortLabel + QStringLiteral(". ") + word
                        : word + QStringLiteral(" (") + slot.shortLabel + QLatin1Char(')'));
      }
      if (!entries.isEmpty()) rows.append({unit.shortName, entries.join(QStringLiteral(" · "))});
    }
  }
  return rows;
}

LineupCard buildLineupCard(const TeamEvent& event, const LineupTemplate& lineupTemplate,
                           const std::map<QString, QString>& assignments, const std::map<QString, QString>& names,
                           const QString& seasonId) {
  // Checked first because *event.id below needs a value.
  if (!event.id) throw core::ArgumentError(QStringLiteral("Event has no id"));
  // Upper-cased as a whole, date included: "LINES · ROVERS · SAT, MAR 7".
  const QString header = (templateTitleUpper(lineupTemplate) + QStringLiteral(" · ") + event.title +
                          QStringLiteral(" · ") + core::formatWeekdayMonthDay(event.startTime))
                             .toUpper();
  return LineupCard{*event.id, seasonId, header, lineupCardRows(lineupTemplate, assignments, names)};
}

QString lineupCardShareText(const LineupCard& card) {
  QStringList lines{card.header};
  for (const LineupCardRow& row : card.rows) lines << row.label + QLatin1Char(' ') + row.text;
  return lines.join(QLatin1Char('\n'));
}

}  // namespace qv::schedule
