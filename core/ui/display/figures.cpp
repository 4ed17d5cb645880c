/*
 * Measures and paints a large figure and a progress bar, and builds a wrapping row of availability
 * tiles. The figure derives its size hints and its painting from the same style and measuring
 * methods, so a change to one must keep the others in step. The progress bar turns its fraction
 * into thousandths once, when it is set, and paints from those shares. Theme colours are resolved
 * on use rather than stored.
 */
#include "core/ui/display/figures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::core::ui {

PavStat::PavStat(QString value, Options options, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_value(std::move(value)), m_options(std::move(options)) {
  // A value "8" with suffix "/12" and label "Replied" is announced as "Replied: 8/12"; without a
  // label it is "8/12".
  setAccessibleName(m_options.label.isEmpty() ? m_value + m_options.suffix
                                              : m_options.label + QStringLiteral(": ") + m_value + m_options.suffix);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The height depends on the width because a narrow figure may wrap its label to a second line.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

TextStyle PavStat::valueStyle() const {
  TextStyle style = displaySmallStyle(this).withSize(m_options.valueSize);
  if (m_options.valueColor) style.color = (*m_options.valueColor)(themeOf(this));
  return style;
}

TextStyle PavStat::suffixStyle() const { return bodyMediumStyle(this).withSize(13).withColor(pavThemeOf(this).faint); }

TextStyle PavStat::labelStyle() const {
  return eyebrowTextStyle(pavThemeOf(this), 10, {.color = pavThemeOf(this).faint});
}

std::pair<QString, QString> PavStat::shownValueLine(int width) const {
  const QFontMetricsF valueMetrics(valueStyle().font());
  const QFontMetricsF suffixMetrics(suffixStyle().font());
  const double valueWidth = valueMetrics.horizontalAdvance(m_value);
  // A value that is too wide takes the whole line and leaves no suffix. Otherwise the suffix gets
  // what remains: with a width of 60 and a value of 40, it is cut to 20.
  if (valueWidth > width) return {valueMetrics.elidedText(m_value, Qt::ElideRight, width), QString()};
  // The line is cut at its end: the suffix goes first.
  return {m_value, suffixMetrics.elidedText(m_options.suffix, Qt::ElideRight, width - valueWidth)};
}

// Taking the taller of the two styles leaves room for the suffix even when the value size is set
// very small.
double PavStat::valueLineHeight() const { return std::max(valueStyle().lineHeight(), suffixStyle().lineHeight()); }

QSize PavStat::sizeHint() const {
  const double line = QFontMetricsF(valueStyle().font()).horizontalAdvance(m_value) +
                      QFontMetricsF(suffixStyle().font()).horizontalAdvance(m_options.suffix);
  double width = line;
  if (!m_options.label.isEmpty())
    width = std::max(width, measureText(labelStyle(), m_options.label.toUpper(), 1e9).width());
  // Rounding up matters: losing a fraction of a pixel would make the value line too narrow and cut
  // it.
  const int w = int(std::ceil(width));
  return QSize(w, heightForWidth(w));
}

// A minimum width of 0 lets a layout squeeze the figure, and its texts are then shortened. The
// height is still the one for the natural width.
QSize PavStat::minimumSizeHint() const { return QSize(0, heightForWidth(sizeHint().width())); }

int PavStat::heightForWidth(int width) const {
  double height = valueLineHeight();
  if (!m_options.label.isEmpty())
    height +=
        kLabelGap + measureText(labelStyle(), m_options.label.toUpper(), std::max(1, width), {.maxLines = 2}).height();
  return int(std::ceil(height));
}

void PavStat::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TextStyle value = valueStyle();
  const TextStyle suffix = suffixStyle();
  const QFontMetricsF valueMetrics(value.font());
  const QFontMetricsF suffixMetrics(suffix.font());
  const auto [shownValue, shownSuffix] = shownValueLine(width());
  // Value and suffix share one baseline.
  const double lineHeight = valueLineHeight();
  // Centres the value's font box in the line and goes down by its ascent. With a line of 34, a
  // font height of 28 and an ascent of 22, the baseline is at 3 + 22 = 25.
  const double baseline = (lineHeight - valueMetrics.height()) / 2 + valueMetrics.ascent();
  painter.setFont(value.font());
  painter.setPen(value.color);
  painter.drawText(QPointF(0, baseline), shownValue);
  if (!shownSuffix.isEmpty()) {
    painter.setFont(suffix.font());
    painter.setPen(suffix.color);
    // The suffix starts where the shown value ends, with no extra gap.
    painter.drawText(QPointF(valueMetrics.horizontalAdvance(shownValue), baseline), shownSuffix);
  }
  if (!m_options.label.isEmpty()) {
    // The same gap is counted in heightForWidth, so the label starts exactly below the space
    // reserved for the value.
    const double top = lineHeight + kLabelGap;
    paintText(painter, QRectF(0, top, width(), height() - top), labelStyle(), m_options.label.toUpper(),
              {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2});
  }
}

ProgressShares progressShares(double fraction) {
  // NaN is caught first because clamp would pass it through and lround has no meaningful result
  // for it.
  const double value = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
  ProgressShares shares;
  if (value > 0) shares.filled = int(std::lround(value * 1000));
  // Each side is rounded on its own, so the sum can miss 1000: 0.3125 gives 313 and 688, together
  // 1001. Painting therefore divides by the actual sum.
  if (value < 1) shares.unfilled = int(std::lround((1 - value) * 1000));
  return shares;
}

PavProgressBar::PavProgressBar(double fraction, Options options, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_options(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(int(std::lround(m_options.height)));
  // Goes through the setter so that the shares and the accessible name are set together.
  setFraction(fraction);
}

void PavProgressBar::setFraction(double fraction) {
  m_shares = progressShares(fraction);
  // Whole-number division drops the fraction of a percent: 999 thousandths reads "99%".
  setAccessibleName(QStringLiteral("%1%").arg(m_shares.filled / 10));
  update();
}

void PavProgressBar::setFillColor(ThemeColor color) {
  m_options.fillColor = std::move(color);
  update();
}

QSize PavProgressBar::sizeHint() const { return QSize(120, int(std::lround(m_options.height))); }

void PavProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bar = rect();
  QPainterPath clip;
  // Half the height makes the ends full half circles, 2.5 for a height of 5; the limit of 100
  // matters only for bars higher than 200.
  const double radius = std::min(100.0, bar.height() / 2);
  clip.addRoundedRect(bar, radius, radius);
  painter.setClipPath(clip);
  const double total = m_shares.filled + m_shares.unfilled;
  if (total <= 0) return;
  const double filledWidth = bar.width() * m_shares.filled / total;
  const AppTheme& theme = themeOf(this);
  if (m_shares.filled > 0)
    painter.fillRect(QRectF(0, 0, filledWidth, bar.height()),
                     m_options.fillColor ? (*m_options.fillColor)(theme) : theme.scheme.primary);
  if (m_shares.unfilled > 0)
    painter.fillRect(QRectF(filledWidth, 0, bar.width() - filledWidth, bar.height()),
                     withOpacity(theme.scheme.onSurface, m_options.unfilledOpacity));
}

AvailabilityDotRow::AvailabilityDotRow(std::vector<AvailabilityDot> entries, double tileSize, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new WrapLayout(5, 5, this);
  for (const AvailabilityDot& entry : entries) {
    // Never an empty square: without a number, the player's initials.
    const QString shown = !entry.number.isEmpty() ? entry.number : initialsOf(entry.tooltip);
    auto* tile = new AvailabilityTile(shown, entry.availability, tileSize);
    tile->setToolTip(entry.tooltip);
    // Tiles are kept in entry order, so an index into the row is an index into the entries. The
    // pointers do not own; the tiles belong to the row through its layout.
    m_tiles.push_back(tile);
    layout->addWidget(tile);
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

}  // namespace qv::core::ui
