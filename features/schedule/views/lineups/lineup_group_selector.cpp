#include "features/schedule/views/lineups/lineup_group_selector.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr double kPad = 4;
constexpr double kSegmentHeight = 36;

}  // namespace

LineupGroupSelector::LineupGroupSelector(QStringList titles, int selectedIndex, std::function<void(int)> onSelect,
                                         QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_titles(std::move(titles)),
      m_selected(selectedIndex),
      m_onSelect(std::move(onSelect)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(m_titles.join(QStringLiteral(", ")));
}

QRectF LineupGroupSelector::segmentRect(int index) const {
  const double each = (width() - 2 * kPad) / std::max<qsizetype>(1, m_titles.size());
  return QRectF(kPad + index * each, kPad, each, kSegmentHeight);
}

QSize LineupGroupSelector::sizeHint() const { return {360, static_cast<int>(kSegmentHeight + 2 * kPad)}; }

QSize LineupGroupSelector::minimumSizeHint() const {
  return {static_cast<int>(60 * m_titles.size()), static_cast<int>(kSegmentHeight + 2 * kPad)};
}

void LineupGroupSelector::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < m_titles.size(); ++i) {
    if (segmentRect(i).contains(event->position()) && m_onSelect) {
      m_onSelect(i);
      return;
    }
  }
}

void LineupGroupSelector::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(0, 0, width(), height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui::withOpacity(theme.scheme.onSurface, 0.06));
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  for (int i = 0; i < m_titles.size(); ++i) {
    const QRectF segment = segmentRect(i);
    const bool selected = i == m_selected;
    if (selected) {
      painter.setBrush(ui::withOpacity(theme.scheme.shadow, 0.12));
      painter.drawRoundedRect(segment.translated(0, 1), segment.height() / 2, segment.height() / 2);
      painter.setBrush(theme.isDark() ? theme.scheme.surfaceContainerHighest : theme.scheme.surface);
      painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
    }
    const core::TextStyle label = theme.text.labelLarge.withSize(13)
                                      .withWeight(selected ? 700 : 600)
                                      .withColor(selected ? theme.scheme.onSurface : theme.scheme.onSurfaceVariant);
    ui::paintText(painter, segment.adjusted(8, 0, -8, 0), label, m_titles[i], {.alignment = Qt::AlignCenter});
  }
}

}  // namespace qv::schedule
