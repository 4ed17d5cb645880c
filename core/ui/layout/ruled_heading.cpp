/*
 * Paints a title in capitals followed by a line, and wraps that widget in a padded row with an
 * optional trailing view. Measuring and painting share the monoLabel style and the upper-case
 * string, so the size hint fits what is drawn. Colours are kept as functions of the theme and
 * evaluated on request.
 */
#include "core/ui/layout/ruled_heading.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

RuledHeading::RuledHeading(QString title, ThemeColor titleColor, ThemeColor lineColor, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_title(std::move(title)),
      m_titleColor(std::move(titleColor)),
      m_lineColor(std::move(lineColor)) {
  setAccessibleName(m_title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RuledHeading::setTitle(const QString& title) {
  if (title == m_title) return;
  m_title = title;
  setAccessibleName(m_title);
  // The width hint depends on the title, so the parent layout must be told as well as the
  // painting.
  updateGeometry();
  update();
}

QColor RuledHeading::titleColor() const { return m_titleColor(themeOf(this)); }
QColor RuledHeading::lineColor() const { return m_lineColor(themeOf(this)); }

QSize RuledHeading::sizeHint() const {
  const QSizeF text = measureText(pavThemeOf(this).monoLabel, shownTitle());
  // Rounding up keeps fractions from being cut, and the 24 reserves a short piece of line: text
  // 81.3 wide gives 82 + 10 + 24 = 116.
  return QSize(int(std::ceil(text.width())) + kLineGap + 24, int(std::ceil(text.height())));
}

// A width of 0 lets the row become narrower than its title; paintEvent then caps the text at the
// row's width.
QSize RuledHeading::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void RuledHeading::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TextStyle style = pavThemeOf(this).monoLabel.withColor(titleColor());
  const double textWidth = std::min<double>(measureText(style, shownTitle()).width(), width());
  paintText(painter, QRectF(0, 0, textWidth, height()), style, shownTitle());
  const double lineLeft = textWidth + kLineGap;
  // In a row 200 wide, text of 82.5 puts the line at 92.5 with 107.5 to fill; text of 195 would
  // start it at 205, so none is drawn.
  if (lineLeft < width())
    painter.fillRect(QRectF(lineLeft, std::floor(height() / 2.0), width() - lineLeft, 1), lineColor());
}

PavSectionHeader::PavSectionHeader(QString title, Options options, QWidget* parent) : QWidget(parent) {
  // Each lambda below holds its own copy, so neither refers to options after the constructor
  // returns.
  const std::optional<ThemeColor> color = options.color;
  m_heading = new RuledHeading(
      std::move(title), [color](const AppTheme& theme) { return color ? (*color)(theme) : theme.pav.faint; },
      [color](const AppTheme& theme) { return color ? withOpacity((*color)(theme), 0.3) : theme.pav.rule; });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(options.padding);
  layout->setSpacing(0);
  layout->addWidget(m_heading, 1, Qt::AlignVCenter);
  if (options.trailing) {
    layout->addSpacing(12);
    layout->addWidget(options.trailing, 0, Qt::AlignVCenter);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace qv::core::ui
