/*
 * Draws a row of equal segments on a rounded track and lays an invisible-handed pressable over
 * each, so painting and input are kept apart. segmentRect() gives both the drawing and the
 * pressables their geometry, which keeps them in step. The selected index is fixed at
 * construction: a press only reports through the callback, and showing another choice takes a new
 * selector.
 */
#include "features/schedule/views/lineups/lineup_group_selector.h"

#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/base/pressable.h"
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
  setAccessibleName(m_titles.join(QStringLiteral(", ")));
  for (int i = 0; i < m_titles.size(); ++i) {
    auto* segment = new ui::Pressable(this);
    segment->setObjectName(QStringLiteral("lineup_group_segment"));
    segment->setSelected(i == m_selected);
    segment->setAction([this, i] {
      if (m_onSelect) m_onSelect(i);
    });
    segment->setAccessibleName(m_titles[i]);
    // The pressables take the focus but this widget paints the ring, so it has to hear of their
    // focus changes to repaint.
    segment->installEventFilter(this);  // the drawing rings the focused segment
    m_segments.push_back(segment);
  }
}

void LineupGroupSelector::resizeEvent(QResizeEvent* event) {
  ThemeAware<QWidget>::resizeEvent(event);
  // Rounds outward to whole pixels, so no gap that ignores clicks opens between neighbors when the
  // width does not divide evenly.
  for (int i = 0; i < int(m_segments.size()); ++i) m_segments[size_t(i)]->setGeometry(segmentRect(i).toAlignedRect());
}

bool LineupGroupSelector::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  // Focus events are only observed here; they go on to the segment as usual.
  return ThemeAware<QWidget>::eventFilter(watched, event);
}

QRectF LineupGroupSelector::segmentRect(int index) const {
  // At 360 wide with two titles each segment is (360 - 8) / 2 = 176, and the second starts at 180.
  // The lower bound of 1 avoids dividing by zero when there are no titles.
  const double each = (width() - 2 * kPad) / std::max<qsizetype>(1, m_titles.size());
  return QRectF(kPad + index * each, kPad, each, kSegmentHeight);
}

QSize LineupGroupSelector::sizeHint() const { return {360, static_cast<int>(kSegmentHeight + 2 * kPad)}; }

QSize LineupGroupSelector::minimumSizeHint() const {
  return {static_cast<int>(60 * m_titles.size()), static_cast<int>(kSegmentHeight + 2 * kPad)};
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
      // A faint copy one pixel lower goes down first, so the face painted over it leaves just a
      // sliver showing as a shadow.
      painter.setBrush(ui::withOpacity(theme.scheme.shadow, 0.12));
      painter.drawRoundedRect(segment.translated(0, 1), segment.height() / 2, segment.height() / 2);
      painter.setBrush(theme.isDark() ? theme.scheme.surfaceContainerHighest : theme.scheme.surface);
      painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
    }
    const core::TextStyle label = theme.text.labelLarge.withSize(13)
                                      .withWeight(selected ? 700 : 600)
                                      .withColor(selected ? theme.scheme.onSurface : theme.scheme.onSurfaceVariant);
    ui::paintText(painter, segment.adjusted(8, 0, -8, 0), label, m_titles[i], {.alignment = Qt::AlignCenter});
    if (m_segments[size_t(i)]->hasFocus()) {
      painter.setPen(QPen(theme.pav.accent, 2));
      painter.setBrush(Qt::NoBrush);
      // The ring is moved in by one, half its pen width, so it stays inside the segment; the
      // radius shrinks equally, from 18 to 17, to keep the curves parallel.
      painter.drawRoundedRect(segment.adjusted(1, 1, -1, -1), segment.height() / 2 - 1, segment.height() / 2 - 1);
      // Put back for the rest of the loop, or a raised segment after this one would get an accent
      // outline.
      painter.setPen(Qt::NoPen);
    }
  }
}

}  // namespace qv::schedule
