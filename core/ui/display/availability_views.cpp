/*
 * Paints how members stand for an event as a segmented bar, a coloured tile and a roster badge.
 * The bar turns its counts into thousandths once, in the constructor, then lays the segments out
 * from these shares whenever it is painted or asked for its rects. The bar's label is measured and
 * painted in the same style, so the space barRect() leaves free fits the text. Colours come from
 * the widget's theme at paint time.
 */
#include "core/ui/display/availability_views.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

namespace {

// Shared by measuring and painting; a different style in either place would make the label and its
// reserved space disagree.
TextStyle barLabelStyle(const QWidget* widget) {
  const PavTheme& pav = pavThemeOf(widget);
  return monoTextStyle(pav, 12, {.color = pav.muted});
}

QColor availabilityColor(const QWidget* widget, Availability availability) {
  return pavThemeOf(widget).attendanceColor(static_cast<int>(availability));
}

}  // namespace

// Shares are thousandths of the total: counts 5, 2 and 1 of 12 give 417, 167 and 83, which leaves
// 333 for the rest.
AvailabilityShares availabilityShares(int inCount, int maybeCount, int outCount, int total) {
  // A total of 0 divides by 1 instead; with zero counts the rest is then the full 1000.
  const double divisor = total > 0 ? total : 1;
  const auto share = [divisor](int count) { return int(std::lround(count / divisor * 1000)); };
  AvailabilityShares shares{share(inCount), share(maybeCount), share(outCount), 0};
  // Rounding can pass 1000: counts 1, 1 and 4 of 6 give 167 + 167 + 667 = 1001, and the clamp
  // turns the -1 into 0.
  shares.rest = std::clamp(1000 - shares.in - shares.maybe - shares.out, 0, 1000);
  return shares;
}

AvailabilityBar::AvailabilityBar(int inCount, int maybeCount, int outCount, int total, Options options, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_inCount(inCount),
      m_total(total),
      m_shares(availabilityShares(inCount, maybeCount, outCount, total)),
      m_options(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // With the label switched off label() is empty, so the plain count, such as "5/12", still names
  // the bar.
  setAccessibleName(label().isEmpty() ? QStringLiteral("%1/%2").arg(inCount).arg(total) : label());
}

QString AvailabilityBar::label() const {
  if (!m_options.showLabel) return {};
  QString text = QStringLiteral("%1/%2").arg(m_inCount).arg(m_total);
  if (!m_options.labelSuffix.isEmpty()) text += QLatin1Char(' ') + m_options.labelSuffix;
  return text;
}

QRectF AvailabilityBar::barRect() const {
  double right = width();
  if (m_options.showLabel) right -= measureText(barLabelStyle(this), label()).width() + kLabelGap;
  // The bar is centred vertically; its width stops at 0 when the label needs more room than the
  // widget has.
  return QRectF(0, (height() - kBarHeight) / 2, std::max(0.0, right), kBarHeight);
}

std::vector<QRectF> AvailabilityBar::segmentRects() const {
  const QRectF bar = barRect();
  std::vector<QRectF> rects;
  double x = bar.left();
  for (int share : {m_shares.in, m_shares.maybe, m_shares.out, m_shares.rest}) {
    // Empty shares are left out, so an index into the result is not the index of a share.
    if (share <= 0) continue;
    const double w = bar.width() * share / 1000.0;
    rects.emplace_back(x, bar.top(), w, bar.height());
    x += w;
  }
  return rects;
}

QSize AvailabilityBar::sizeHint() const {
  const int bar = 120;
  if (!m_options.showLabel) return QSize(bar, int(kBarHeight));
  const QSizeF text = measureText(barLabelStyle(this), label());
  return QSize(bar + kLabelGap + int(std::ceil(text.width())), int(std::ceil(std::max(text.height(), kBarHeight))));
}

QSize AvailabilityBar::minimumSizeHint() const {
  QSize size = sizeHint();
  // Takes off the bar's preferred 120 again, leaving the gap and label, or 0 without a label. Keep
  // this number equal to the one in sizeHint().
  size.setWidth(size.width() - 120);
  return size;
}

void AvailabilityBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bar = barRect();
  const PavTheme& pav = pavThemeOf(this);
  const QColor colours[] = {pav.attendanceIn, pav.attendanceMaybe, pav.attendanceOut,
                            withOpacity(onSurfaceColor(this), 0.10)};
  const int shares[] = {m_shares.in, m_shares.maybe, m_shares.out, m_shares.rest};
  QPainterPath clip;
  // Clipping rounds the two ends of the whole bar, while the joins between segments stay straight.
  clip.addRoundedRect(bar, std::min(100.0, bar.height() / 2), std::min(100.0, bar.height() / 2));
  painter.setClipPath(clip);
  double x = bar.left();
  for (int i = 0; i < 4; ++i) {
    if (shares[i] <= 0) continue;
    const double w = bar.width() * shares[i] / 1000.0;
    painter.fillRect(QRectF(x, bar.top(), w, bar.height()), colours[i]);
    x += w;
  }
  // The label lies outside the bar, so it would be cut away with the clip still on.
  painter.setClipping(false);
  if (m_options.showLabel) {
    const double left = bar.right() + kLabelGap;
    paintText(painter, QRectF(left, 0, width() - left, height()), barLabelStyle(this), label());
  }
}

AvailabilityTile::AvailabilityTile(QString text, Availability availability, double size, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_text(std::move(text)), m_availability(availability), m_size(size) {
  setFixedSize(sizeHint());
  setAccessibleName(m_text);
}

QSize AvailabilityTile::sizeHint() const {
  // Rounded to whole pixels, so a size of 28.4 gives a 28 by 28 tile; the radius and font below
  // use the unrounded size.
  const int side = int(std::lround(m_size));
  return QSize(side, side);
}

void AvailabilityTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PavTheme& pav = pavThemeOf(this);
  const double radius = 0.3 * m_size;
  QColor textColour = Qt::white;
  if (m_availability == Availability::noReply) {
    painter.setPen(QPen(pav.ruleStrong, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 wide pen reaches half a pixel to either side of its path, so the inset of 0.5 keeps the
    // outline inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    textColour = pav.faint;
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(availabilityColor(this, m_availability));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
  }
  if (!m_text.isEmpty())
    paintText(painter, rect(), monoTextStyle(pav, 0.38 * m_size, {.color = textColour}), m_text,
              {.alignment = Qt::AlignCenter, .elide = false});
}

// The manager mark wins over a number. A missing and an empty number both give "-", and a longer
// text keeps its first two characters, so "107" shows as "10".
QString rosterBadgeText(const std::optional<QString>& jerseyNumber, bool managerOnly) {
  if (managerOnly) return QStringLiteral("M");
  if (!jerseyNumber || jerseyNumber->isEmpty()) return QStringLiteral("-");
  return jerseyNumber->left(2);
}

RosterNumberBadge::RosterNumberBadge(std::optional<QString> jerseyNumber, Availability availability, double fontSize,
                                     double width, bool managerOnly, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_text(rosterBadgeText(jerseyNumber, managerOnly)),
      m_availability(availability),
      m_fontSize(fontSize),
      m_width(width) {
  setAccessibleName(m_text);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor RosterNumberBadge::color() const { return availabilityColor(this, m_availability); }

QSize RosterNumberBadge::sizeHint() const {
  // The height follows the line height of the font and not the text, so badges of one font size
  // are equally tall whatever they show.
  const TextStyle style = monoTextStyle(pavThemeOf(this), m_fontSize);
  return QSize(int(std::lround(m_width)), int(std::ceil(style.lineHeight())));
}

void RosterNumberBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Right-aligned in the fixed width, so one-digit and two-digit numbers end at the same edge when
  // badges are stacked.
  paintText(painter, rect(), monoTextStyle(pavThemeOf(this), m_fontSize, {.color = color()}), m_text,
            {.alignment = Qt::AlignRight | Qt::AlignVCenter});
}

}  // namespace qv::core::ui
