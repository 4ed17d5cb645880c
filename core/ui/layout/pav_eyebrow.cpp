/*
 * Draws coloured pieces of text as one run of capitals on at most two lines. linesFor does the
 * line breaking for both heightForWidth and paintEvent, so the height reported matches the lines
 * drawn. Painting keeps one colour for each character of the joined text and walks lines and
 * colours with a running index, so both must count the same capitals.
 */
#include "core/ui/layout/pav_eyebrow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "core/theme/theme_access.h"

namespace qv::core::ui {

namespace {

TextStyle eyebrowStyle(const QWidget* widget) {
  return eyebrowTextStyle(pavThemeOf(widget), 11, {.color = pavThemeOf(widget).faint, .spacingFactor = 0.1});
}

}  // namespace

PavEyebrow::PavEyebrow(std::vector<EyebrowSegment> segments, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_segments(std::move(segments)) {
  setAccessibleName(shownText());
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void PavEyebrow::setSegments(std::vector<EyebrowSegment> segments) {
  m_segments = std::move(segments);
  setAccessibleName(shownText());
  // New text can need another number of lines, so the layout has to ask for the size again; a
  // repaint alone would keep the old height.
  updateGeometry();
  update();
}

QString PavEyebrow::shownText() const {
  QString text;
  for (const EyebrowSegment& segment : m_segments) text += segment.text.toUpper();
  return text;
}

QStringList PavEyebrow::linesFor(int width) const {
  const QString text = shownText();
  const QFont font = eyebrowStyle(this).font();
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(1, width));
    // The last line allowed takes all the remaining text, not just what the break would give it,
    // so that eliding can tell whether anything is cut off.
    if (lines.size() + 1 == kMaxLines) {
      const QString rest = text.mid(line.textStart());
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, std::max(1, width));
      break;
    }
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  // Empty text still counts as one line, which keeps heightForWidth above zero.
  if (lines.isEmpty()) lines << QString();
  return lines;
}

QSize PavEyebrow::sizeHint() const {
  const QFontMetricsF metrics(eyebrowStyle(this).font());
  return QSize(int(std::ceil(metrics.horizontalAdvance(shownText()))), int(std::ceil(eyebrowStyle(this).lineHeight())));
}

// Width 0 lets a layout squeeze the text below its one-line hint, so that it wraps.
QSize PavEyebrow::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

int PavEyebrow::heightForWidth(int width) const {
  return int(std::ceil(eyebrowStyle(this).lineHeight() * double(linesFor(width).size())));
}

void PavEyebrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TextStyle style = eyebrowStyle(this);
  const QFont font = style.font();
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  const AppTheme& theme = themeOf(this);

  // The colour of each character: its segment's.
  std::vector<QColor> colours;
  for (const EyebrowSegment& segment : m_segments) {
    const QColor colour = segment.color ? (*segment.color)(theme) : style.color;
    // Counts the capitals, not the source text, since toUpper can lengthen it: "ß" becomes "SS"
    // and needs two entries.
    for (qsizetype i = 0; i < segment.text.toUpper().size(); ++i) colours.push_back(colour);
  }

  const QStringList lines = linesFor(width());
  const double lineHeight = style.lineHeight();
  qsizetype start = 0;
  double top = 0;
  for (const QString& line : lines) {
    // Lines are consecutive pieces of the text (the last one may end in an
    // ellipsis, which keeps the colour of what it follows).
    const auto colourAt = [&](qsizetype i) {
      // The index is held to the last colour, as an ellipsis may reach past the end of the text.
      return colours.empty() ? style.color
                             : colours[size_t(std::min<qsizetype>(start + i, qsizetype(colours.size()) - 1))];
    };
    double x = 0;
    // Centres the font's own height within the line height, then goes down by the ascent to the
    // baseline.
    const double baseline = top + (lineHeight - metrics.height()) / 2 + metrics.ascent();
    for (qsizetype i = 0; i < line.size();) {
      const QColor colour = colourAt(i);
      // Neighbours of equal colour are drawn in one call, even across segments.
      qsizetype run = 1;
      while (i + run < line.size() && colourAt(i + run) == colour) ++run;
      const QString piece = line.mid(i, run);
      painter.setPen(colour);
      painter.drawText(QPointF(x, baseline), piece);
      x += metrics.horizontalAdvance(piece);
      i += run;
    }
    start += line.size();
    top += lineHeight;
  }
}

}  // namespace qv::core::ui
