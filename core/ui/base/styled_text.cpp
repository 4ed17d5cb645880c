/*
 * Breaks a string into lines for a TextStyle, then measures or paints them. measureText() and
 * paintText() both go through layoutLines(), so with the same width and options they agree on the
 * breaks, the cut and the number of lines. Each line then takes style.lineHeight(), whatever
 * height the font itself asks for.
 */
#include "core/ui/base/styled_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace qv::core::ui {

namespace {

struct Line {
  QString text;
  double width;
};

// Breaks at word boundaries (QTextLayout) and elides the last allowed line.
std::vector<Line> layoutLines(const TextStyle& style, const QString& text, double maxWidth,
                              const TextLayoutOptions& options) {
  const QFont font = style.font();
  const QFontMetricsF metrics(font);
  std::vector<Line> lines;
  // A single line needs no breaking. With elide off the text stays whole, so its width may exceed
  // maxWidth.
  if (options.maxLines == 1) {
    const QString shown = options.elide ? metrics.elidedText(text, Qt::ElideRight, maxWidth) : text;
    lines.push_back({shown, metrics.horizontalAdvance(shown)});
    return lines;
  }
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(maxWidth);
    // lines holds the finished lines: with maxLines 2, one finished line makes this the last. With
    // 0 none is last and the loop runs until the text ends.
    const bool last = options.maxLines > 0 && static_cast<int>(lines.size()) + 1 == options.maxLines;
    if (last) {
      // Takes all the remaining text, not just what fits this line, or there would be nothing to
      // cut and no ellipsis.
      const QString rest = text.mid(line.textStart());
      const QString shown = options.elide ? metrics.elidedText(rest.simplified(), Qt::ElideRight, maxWidth) : rest;
      lines.push_back({shown, std::min(maxWidth, metrics.horizontalAdvance(shown))});
      break;
    }
    lines.push_back({text.mid(line.textStart(), line.textLength()).trimmed(), line.naturalTextWidth()});
  }
  layout.endLayout();
  return lines;
}

}  // namespace

QSizeF measureText(const TextStyle& style, const QString& text, double maxWidth, const TextLayoutOptions& options) {
  const std::vector<Line> lines = layoutLines(style, text, maxWidth, options);
  double width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  // The block is rounded up once, not per line: two lines of 20.4 give 41, not 42.
  return QSizeF(std::ceil(width), std::ceil(style.lineHeight() * static_cast<double>(lines.size())));
}

void paintText(QPainter& painter, const QRectF& rect, const TextStyle& style, const QString& text,
               const TextLayoutOptions& options) {
  const std::vector<Line> lines = layoutLines(style, text, rect.width(), options);
  const double lineHeight = style.lineHeight();
  const double blockHeight = lineHeight * static_cast<double>(lines.size());
  double top = rect.top();
  // A block taller than the rectangle overflows evenly: 40 in 30 moves top up by 5.
  if (options.alignment & Qt::AlignVCenter) top += (rect.height() - blockHeight) / 2;
  if (options.alignment & Qt::AlignBottom) top += rect.height() - blockHeight;

  painter.save();
  painter.setFont(style.font());
  painter.setPen(style.color);
  for (const Line& line : lines) {
    const QRectF lineRect(rect.left(), top, rect.width(), lineHeight);
    const Qt::Alignment horizontal = options.alignment & Qt::AlignHorizontal_Mask;
    painter.drawText(lineRect, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, line.text);
    top += lineHeight;
  }
  painter.restore();
}

QColor withOpacity(const QColor& colour, double opacity) {
  QColor result = colour;
  result.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return result;
}

}  // namespace qv::core::ui
