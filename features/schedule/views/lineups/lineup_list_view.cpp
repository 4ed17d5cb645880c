/*
 * Shows a unit as rows, one per slot, with section headings between them. The view owns the
 * inputs, and the rows read them back through it when they follow a change or paint, so new inputs
 * must be stored before the rows are told. Rows, slots and rectangles share one index order. The
 * headings take up space between rows and are painted by the view itself.
 */
#include "features/schedule/views/lineups/lineup_list_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/eased_level.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr double kRowHeight = 58;
constexpr double kAvatar = 38;

}  // namespace

// A label ending in a digit is one of a numbered series and says little, so the player's position
// stands in for it, or nothing when that is unknown. "Spot 2" with position "c" gives "C", while
// "Goalie" gives "GOALIE" whatever the position.
QString lineupListTrailingLabel(const LineupSlot& slot, const std::optional<QString>& position) {
  static const QRegularExpression numbered(QStringLiteral("\\d$"));
  if (numbered.match(slot.label).hasMatch()) return position ? position->toUpper() : QString();
  return slot.label.toUpper();
}

LineupListRow::LineupListRow(const LineupListView* view, const LineupSlot* slot, QWidget* parent)
    : InkPressable(parent), m_view(view), m_slot(slot), m_tint(new ui::EasedLevel(this, 0)) {
  setObjectName(QStringLiteral("lineup_list_row"));
  follow();
  // follow() has set the tint's target; finishing at once makes a row that is born selected appear
  // tinted instead of fading in.
  m_tint->finish();
}

void LineupListRow::follow() {
  const LineupUnitInputs& inputs = m_view->inputs();
  const LineupSlot slot = *m_slot;
  if (inputs.onTapSlot) {
    setAction([tap = inputs.onTapSlot, slot] { tap(slot); });
  } else {
    // Replaces an action left from earlier inputs, since the same row is kept when the lineup
    // turns read-only.
    setAction({});
  }
  setAccessibleName(slot.shortLabel + QLatin1Char(' ') + m_view->rowTextOf(slot));
  setSelected(inputs.selectedSlotKey == inputs.keyOf(slot));
  m_tint->setTarget(isSelected() ? 1 : 0);
  update();
}

void LineupListRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  const LineupUnitInputs& inputs = m_view->inputs();
  const LineupSlot& slot = *m_slot;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF row = rect();
  // The level runs between 0 and 1 as the selection eases in or out, so the tint peaks at an
  // opacity of 0.1; halfway it is 0.05.
  if (m_tint->level() > 0) painter.fillRect(row, ui::withOpacity(theme.scheme.primary, 0.1 * m_tint->level()));
  QPainterPath shape;
  shape.addRect(row);
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  painter.fillRect(QRectF(row.left(), row.bottom() - 1, row.width(), 1), theme.pav.rule);

  ui::paintText(painter, QRectF(row.left() + 4, row.top(), 30, row.height()),
                core::monoTextStyle(theme.pav, 15, {.color = theme.scheme.onSurface}), slot.shortLabel);
  const QRectF avatar(row.left() + 38, row.center().y() - kAvatar / 2, kAvatar, kAvatar);
  const std::optional<QString> occupant = inputs.occupantOf(slot);
  if (occupant) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.scheme.primary);
    painter.drawEllipse(avatar);
    ui::paintText(painter, avatar, theme.text.labelLarge.withWeight(700).withColor(theme.scheme.onPrimary),
                  ui::initialsOf(inputs.nameOf(*occupant)), {.alignment = Qt::AlignCenter});
  } else {
    painter.setPen(QPen(theme.scheme.outline, 1.2));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half the 1.2 pen, so the empty ring has the same outer size as the filled
    // avatar.
    painter.drawEllipse(avatar.adjusted(0.6, 0.6, -0.6, -0.6));
    core::paintIcon(painter, avatar, QStringLiteral("add"), theme.scheme.outline, 20);
  }

  const QString trailing = m_view->trailingLabelOf(slot);
  const core::TextStyle trailingStyle = core::eyebrowTextStyle(theme.pav, 9.5, {.color = theme.pav.muted});
  const double textLeft = avatar.right() + 12;
  // The trailing label gets at most half of the space right of the avatar, so a long one cannot
  // push the name out. In a row 360 wide the text starts at 88, which caps the label at 136.
  const double trailingWidth =
      trailing.isEmpty() ? 0 : std::min(ui::measureText(trailingStyle, trailing).width(), (row.right() - textLeft) / 2);
  const core::TextStyle nameStyle =
      theme.text.bodyLarge.withWeight(600).withColor(occupant ? theme.scheme.onSurface : theme.pav.muted);
  // The 12 taken off covers the label's 4 margin on the right and leaves 8 between the two. With a
  // label 40 wide in a 360 row, the name ends at 308 and the label starts at 316.
  ui::paintText(painter, QRectF(textLeft, row.top(), row.right() - textLeft - trailingWidth - 12, row.height()),
                nameStyle, m_view->rowTextOf(slot));
  if (!trailing.isEmpty()) {
    ui::paintText(painter, QRectF(row.right() - trailingWidth - 4, row.top(), trailingWidth, row.height()),
                  trailingStyle, trailing, {.alignment = Qt::AlignRight | Qt::AlignVCenter});
  }
}

LineupListView::LineupListView(LineupUnitInputs inputs, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_inputs(std::move(inputs)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Each row keeps a pointer into the unit's slotList, so the unit must outlive the view and its
  // list must not be resized. The rows read m_inputs while being built, which works because it is
  // initialized before this body runs.
  for (const LineupSlot& slot : m_inputs.unit->slotList) m_rows.push_back(new LineupListRow(this, &slot, this));
}

void LineupListView::setInputs(LineupUnitInputs inputs) {
  // The rows point at the unit's slots: another unit gets a view of its own.
  Q_ASSERT(inputs.unit == m_inputs.unit);
  m_inputs = std::move(inputs);
  for (LineupListRow* row : m_rows) row->follow();
}

// Space above a row for its heading, zero when it has none. It is a gap of 2 for the very first
// row or 18 further down, then the text line and 6 below it: with a line height of 12, that makes
// 20 or 36.
double LineupListView::headingHeight(int index) const {
  if (!m_inputs.group->sectionHeadings.contains(index)) return 0;
  const core::TextStyle style = core::monoTextStyle(core::pavThemeOf(this), 10, {.spacingFactor = 0.1});
  return (index == 0 ? 2 : 18) + style.lineHeight() + 6;
}

std::vector<QRectF> LineupListView::rowRects() const {
  std::vector<QRectF> rows;
  double y = 0;
  for (std::size_t i = 0; i < m_inputs.unit->slotList.size(); ++i) {
    // The heading's space is added before its row is placed. With a line height of 12 and headings
    // at rows 0 and 3, the rows start at 20, 78, 136 and 230.
    y += headingHeight(static_cast<int>(i));
    rows.emplace_back(0, y, width(), kRowHeight);
    y += kRowHeight;
  }
  return rows;
}

void LineupListView::resizeEvent(QResizeEvent*) {
  const std::vector<QRectF> rects = rowRects();
  for (std::size_t i = 0; i < m_rows.size(); ++i) m_rows[i]->setGeometry(rects[i].toRect());
}

QSize LineupListView::sizeHint() const {
  double height = 0;
  for (std::size_t i = 0; i < m_inputs.unit->slotList.size(); ++i) {
    height += headingHeight(static_cast<int>(i)) + kRowHeight;
  }
  // Adds up the same heights as rowRects(), so the two must change together. Rounding up keeps the
  // last row from losing a fraction.
  return {360, static_cast<int>(std::ceil(height))};
}

// The height equals the hint's, since rows have a fixed height and cannot be squeezed.
QSize LineupListView::minimumSizeHint() const { return {200, sizeHint().height()}; }

QString LineupListView::trailingLabelOf(const LineupSlot& slot) const {
  const std::optional<QString> occupant = m_inputs.occupantOf(slot);
  std::optional<QString> position;
  if (occupant) {
    const auto found = m_inputs.positions.find(*occupant);
    // An empty position counts as unknown, the same as a player with no entry.
    if (found != m_inputs.positions.end() && !found->second.isEmpty()) position = found->second;
  }
  return lineupListTrailingLabel(slot, position);
}

QString LineupListView::rowTextOf(const LineupSlot& slot) const {
  const std::optional<QString> occupant = m_inputs.occupantOf(slot);
  if (occupant) return m_inputs.nameOf(*occupant);
  // An open slot invites a tap only when taps are taken. The row's accessible name uses this text
  // too.
  return m_inputs.onTapSlot ? QStringLiteral("Tap to set") : QStringLiteral("Open");
}

// The section headings; the rows paint themselves.
void LineupListView::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::vector<QRectF> rows = rowRects();
  const core::TextStyle heading = core::monoTextStyle(theme.pav, 10, {.spacingFactor = 0.1, .color = theme.pav.muted});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto section = m_inputs.group->sectionHeadings.find(static_cast<int>(i));
    if (section == m_inputs.group->sectionHeadings.end()) continue;
    // Undoes the sum in headingHeight() from the row upward: 6 and one text line above the row's
    // top, leaving the gap of 2 or 18 above the heading. The size and spacing of the style have to
    // match there and here, or the text would drift from its space.
    const double top = rows[i].top() - 6 - heading.lineHeight();
    ui::paintText(painter, QRectF(0, top, width(), heading.lineHeight()), heading, section->second);
  }
}

}  // namespace qv::schedule
