/*
 * Supplies the pieces that the picker sheet and the roster panel share for filling a column.
 * addPickerRows walks the prepared rows in order, makes headings and separators itself and leaves
 * player widgets to the caller's makeRow. LineupActionRow is a separate tappable row, drawn in the
 * theme's error colour.
 */
#include "features/schedule/views/lineups/lineup_row_list.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

// The colour comes from a function of the theme rather than a fixed value, so the text does not
// store a colour of its own.
ui::ThemedText* eyebrow(const QString& text) {
  return new ui::ThemedText(text, [](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10, {.color = theme.pav.muted, .spacingFactor = 0.1});
  });
}

}  // namespace

LineupActionRow::LineupActionRow(QString icon, QString label, std::function<void()> action, QWidget* parent)
    : InkPressable(parent), m_icon(std::move(icon)), m_label(std::move(label)) {
  // The label also serves as the accessible name, because the text is painted and not a child
  // widget.
  setAction(std::move(action));
  setAccessibleName(m_label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LineupActionRow::sizeHint() const { return {280, 52}; }

void LineupActionRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 14, 14);
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  core::paintIcon(painter, QRectF(8, 0, 38, height()), m_icon, theme.scheme.error, 22);
  // The text starts 12 after the icon's box, at 8 + 38 + 12 = 58. Taking 66 from the width leaves
  // 8 free on the right: in a row 280 wide it ends at 272.
  ui::paintText(painter, QRectF(58, 0, width() - 66, height()),
                theme.text.bodyLarge.withWeight(600).withColor(theme.scheme.error), m_label);
}

// makeRow is called once per player row, in order, and may return an existing widget instead of a
// new one; the roster panel relies on this to keep its rows.
void addPickerRows(QVBoxLayout* column, const std::vector<LineupPickerRow>& rows,
                   const std::function<QWidget*(const teams::RosterEntry&)>& makeRow) {
  for (const LineupPickerRow& row : rows) {
    switch (row.kind) {
      case LineupPickerRow::Kind::heading:
        column->addSpacing(6);
        column->addWidget(eyebrow(row.heading));
        break;
      case LineupPickerRow::Kind::separator: {
        column->addSpacing(6);
        column->addWidget(new ui::PavHairline);
        column->addWidget(eyebrow(row.heading));
        column->addWidget(new ui::PavHairline);
        break;
      }
      // A player row must carry an entry, as the pointer is dereferenced without a check.
      case LineupPickerRow::Kind::player: column->addWidget(makeRow(*row.entry)); break;
    }
  }
}

}  // namespace qv::schedule
