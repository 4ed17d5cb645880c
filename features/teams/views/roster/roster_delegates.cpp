/*
 * Paints the roster's lines for the narrow list and the wide table. The base delegate asks each
 * record whether it is a heading, which settles both its height and its painting, and passes
 * member rows on to the layout's paintMember. Both layouts work on a `free` rectangle: each cell
 * is painted at one of its ends and cut off, and the name gets what is left. The order of those
 * cuts therefore is the order of the columns. Colours come from the theme by availability or dues
 * status.
 */
#include "features/teams/views/roster/roster_delegates.h"

#include <QPainter>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/lists/record_list_model.h"
#include "features/dues/models/dues_status.h"
#include "features/schedule/state/availability_label.h"
#include "features/teams/views/roster/roster_list_items.h"
#include "features/teams/views/roster/roster_order.h"

namespace qv::teams {

namespace ui = core::ui;
using core::AppTheme;
using core::TextStyle;
using schedule::RosterRow;

namespace {

constexpr int kHeadingHeight = 40;
constexpr int kRowHeight = 60;
constexpr int kTableRowHeight = 48;

// The theme looks the colour up by number, so the order of the Availability values has to stay in
// step with the theme's.
QColor availabilityColorIn(const AppTheme& theme, ui::Availability availability) {
  return theme.pav.attendanceColor(static_cast<int>(availability));
}

TextStyle headingStyle(const AppTheme& theme, const RosterListItem& item) {
  const QColor color =
      item.headingAvailability ? availabilityColorIn(theme, *item.headingAvailability) : theme.pav.faint;
  return core::eyebrowTextStyle(theme.pav, 11, {.color = color});
}

// The text box runs from 24 to 6 above the bottom edge. In a heading 40 high that is 16 to 34, so
// the larger gap is above, towards the previous group, and the heading sits close to its own rows.
void paintHeading(QPainter& painter, const QRectF& rect, const AppTheme& theme, const RosterListItem& item) {
  const QRectF text(rect.left(), rect.bottom() - 24, rect.width(), 18);
  ui::paintText(painter, text, headingStyle(theme, item), item.heading.toUpper());
}

// No text without a roster entry or without a number; the number 0 is a number and gives "0".
std::optional<QString> numberText(const RosterRow& row) {
  if (!row.entry || !row.entry->jerseyNumber) return std::nullopt;
  return QString::number(*row.entry->jerseyNumber);
}

// Right-aligned, so that numbers of one and two digits line up on their last digit. The colour
// repeats the member's answer.
void paintBadge(QPainter& painter, const QRectF& rect, const AppTheme& theme, const RosterRow& row, double size) {
  const QString text = ui::rosterBadgeText(numberText(row), isManagerOnlyRow(row));
  ui::paintText(painter, rect,
                core::monoTextStyle(theme.pav, size, {.color = availabilityColorIn(theme, row.availability)}), text,
                {.alignment = Qt::AlignRight | Qt::AlignVCenter});
}

TextStyle nameStyle(const AppTheme& theme, bool muted) {
  return theme.text.titleSmall.withWeight(600).withSize(14.5).withColor(muted ? theme.pav.muted
                                                                              : theme.scheme.onSurface);
}

TextStyle smallStyle(const AppTheme& theme, const QColor& color) { return theme.text.bodySmall.withColor(color); }

}  // namespace

// The position needs a roster entry but the role comes from the member, so a coach without an
// entry still gets "Coach".
QString rosterRowSubtitle(const RosterRow& row) {
  QStringList parts;
  const QString position = row.entry ? row.entry->position.value_or(QString()) : QString();
  if (!position.isEmpty()) parts << position;
  if (row.member.role != TeamRole::player) parts << roleLabel(row.member.role);
  return parts.join(QStringLiteral(" · "));
}

RosterDelegate::RosterDelegate(int memberHeight, QObject* parent)
    : PavListDelegate({.bottomRule = true}, parent), m_memberHeight(memberHeight) {}

// Has to branch on the same test as paintRow, or a line would be painted in the other kind's
// height. The model must hold RosterListItem records.
int RosterDelegate::rowHeight(const AppTheme&, const QModelIndex& index, int) const {
  return ui::recordAt<RosterListItem>(index).isHeading() ? kHeadingHeight : m_memberHeight;
}

void RosterDelegate::paintRow(QPainter& painter, const Row& row) const {
  const RosterListItem& item = ui::recordAt<RosterListItem>(row.index);
  if (item.isHeading()) {
    paintHeading(painter, row.rect, row.theme, item);
    return;
  }
  // `row` is set here: isHeading() is defined as its absence.
  paintMember(painter, row, *item.row);
}

RosterListDelegate::RosterListDelegate(bool numbered, QObject* parent)
    : RosterDelegate(kRowHeight, parent), m_numbered(numbered) {}

void RosterListDelegate::paintMember(QPainter& painter, const Row& row, const RosterRow& member) const {
  const AppTheme& theme = row.theme;
  QRectF free = row.rect;
  if (m_numbered) {
    paintBadge(painter, QRectF(free.left(), free.top(), 30, free.height()), theme, member, 17);
    // The badge's 30 plus a gap of 14 move the name 44 to the right; in a sport without numbers it
    // starts at the edge.
    free.setLeft(free.left() + 30 + 14);
  }
  // The answer at the end: the bell for no reply, else its label.
  if (member.availability == ui::Availability::noReply) {
    const QRectF bell(free.right() - 20, free.center().y() - 10, 20, 20);
    core::paintIcon(painter, bell, QStringLiteral("notifications_none"), theme.pav.duesNotSent, 20);
    free.setRight(bell.left() - 12);
  } else {
    const TextStyle style =
        core::eyebrowTextStyle(theme.pav, 11, {.color = availabilityColorIn(theme, member.availability)});
    const QString label = schedule::availabilityLabel(member.availability);
    // Labels differ in length, so the width is measured and the name is given all the rest, less a
    // gap of 12.
    const double width = ui::measureText(style, label).width();
    ui::paintText(painter, QRectF(free.right() - width, free.top(), width, free.height()), style, label);
    free.setRight(free.right() - width - 12);
  }
  const QString subtitle = rosterRowSubtitle(member);
  // Only a missing reply mutes the name.
  const TextStyle name = nameStyle(theme, member.availability == ui::Availability::noReply);
  if (subtitle.isEmpty()) {
    ui::paintText(painter, free, name, schedule::rosterRowName(member));
    return;
  }
  const TextStyle small = smallStyle(theme, theme.pav.muted);
  // Centres the two lines as one block. With line heights of 20 and 16 the block is 38, so in a
  // row from 0 to 60 the name starts at 11 and the subtitle at 33.
  const double block = name.lineHeight() + 2 + small.lineHeight();
  const double top = free.center().y() - block / 2;
  ui::paintText(painter, QRectF(free.left(), top, free.width(), name.lineHeight()), name,
                schedule::rosterRowName(member));
  ui::paintText(painter, QRectF(free.left(), top + name.lineHeight() + 2, free.width(), small.lineHeight()), small,
                subtitle);
}

RosterTableDelegate::RosterTableDelegate(RosterTableColumns columns, QObject* parent)
    : RosterDelegate(kTableRowHeight, parent), m_columns(columns) {}

// The number is cut from the left, then dues, availability and position from the right, which
// reads as number, name, position, availability, dues. With the default widths in a row 800 wide,
// the name starts at 60, dues at 710, availability at 584 and position at 438, and the name ends
// at 422.
void RosterTableDelegate::paintMember(QPainter& painter, const Row& row, const RosterRow& member) const {
  const AppTheme& theme = row.theme;
  const double gap = m_columns.gap;
  QRectF free = row.rect;
  if (m_columns.number > 0) {
    paintBadge(painter, QRectF(free.left(), free.top(), m_columns.number, free.height()), theme, member, 15);
    free.setLeft(free.left() + m_columns.number + gap);
  }
  if (m_columns.dues > 0) {
    const QRectF cell(free.right() - m_columns.dues, free.top(), m_columns.dues, free.height());
    ui::paintText(
        painter, cell,
        core::eyebrowTextStyle(theme.pav, 11, {.color = theme.pav.duesColor(static_cast<int>(member.duesStatus))}),
        dues::duesStatusLabel(member.duesStatus), {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    free.setRight(cell.left() - gap);
  }
  {
    const QRectF cell(free.right() - m_columns.availability, free.top(), m_columns.availability, free.height());
    ui::paintText(painter, cell,
                  core::eyebrowTextStyle(theme.pav, 11, {.color = availabilityColorIn(theme, member.availability)}),
                  schedule::availabilityLabel(member.availability));
    free.setRight(cell.left() - gap);
  }
  if (m_columns.position > 0) {
    const QRectF cell(free.right() - m_columns.position, free.top(), m_columns.position, free.height());
    // A missing entry, a missing position and an empty one all end up as the muted "-".
    const QString position = member.entry ? member.entry->position.value_or(QString()) : QString();
    ui::paintText(painter, cell, smallStyle(theme, position.isEmpty() ? theme.pav.muted : theme.scheme.onSurface),
                  position.isEmpty() ? QStringLiteral("-") : position);
    free.setRight(cell.left() - gap);
  }
  // Not muted for a missing reply, unlike the narrow row; here the availability cell alone shows
  // it.
  ui::paintText(painter, free, nameStyle(theme, false), schedule::rosterRowName(member));
}

}  // namespace qv::teams
