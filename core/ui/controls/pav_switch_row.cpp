/*
 * Sets a wrapping title and explanation beside a switch and keeps the row's height in step with
 * its width. The text gets the width that the gap and switch leave, and the height measured at
 * that width feeds the size hints, heightForWidth() and the painting. A resize places the switch
 * and records the width, which the size hint then uses, so the hint can change after a layout. The
 * value lives in the child switch.
 */
#include "core/ui/controls/pav_switch_row.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_switch.h"

namespace qv::core::ui {

namespace {

constexpr double kTitleSize = 15;
constexpr double kExplanationSize = 12.5;
constexpr double kLineGap = 3;
constexpr double kSwitchGap = 16;
constexpr int kNarrowestText = 80;

TextStyle titleStyle(const QWidget* w) { return titleSmallStyle(w).withSize(kTitleSize); }

TextStyle explanationStyle(const QWidget* w) {
  return bodySmallStyle(w).withSize(kExplanationSize).withColor(pavThemeOf(w).faint);
}

// Measuring and painting share these options; if they differed, lines could break differently from
// what the height allows for.
constexpr TextLayoutOptions kWrapped{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false};

}  // namespace

PavSwitchRow::PavSwitchRow(const QString& title, const QString& explanation, bool value,
                           std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent),
      m_title(title),
      m_explanation(explanation),
      m_switch(new PavSwitch(value, std::move(onChanged), this)) {
  registerAppFonts();
  m_switch->setAccessibleName(m_title);
  m_switch->setAccessibleDescription(m_explanation);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void PavSwitchRow::setValue(bool value) { m_switch->setValue(value); }

void PavSwitchRow::setTexts(const QString& title, const QString& explanation) {
  if (title == m_title && explanation == m_explanation) return;
  m_title = title;
  m_explanation = explanation;
  m_switch->setAccessibleName(m_title);
  m_switch->setAccessibleDescription(m_explanation);
  updateGeometry();
  update();
}

double PavSwitchRow::textWidth(int width) const {
  // A row 320 wide leaves 320 - 16 - 46 = 258 for the text; rows under 62 wide get 0 rather than a
  // negative width.
  return std::max(0.0, width - kSwitchGap - m_switch->sizeHint().width());
}

double PavSwitchRow::textHeight(double width) const {
  double height = measureText(titleStyle(this), m_title, width, kWrapped).height();
  if (!m_explanation.isEmpty())
    height += kLineGap + measureText(explanationStyle(this), m_explanation, width, kWrapped).height();
  return height;
}

int PavSwitchRow::heightForWidth(int width) const {
  const double text = textHeight(textWidth(width));
  // The switch sets the lower limit: a short single line still gives a row 28 high.
  return static_cast<int>(std::ceil(std::max(text, double(m_switch->sizeHint().height()))));
}

QSize PavSwitchRow::sizeHint() const {
  const double natural = std::max(measureText(titleStyle(this), m_title).width(),
                                  measureText(explanationStyle(this), m_explanation).width());
  // The unwrapped text counts for at most 360, so the hinted width stops at 360 + 16 + 46 = 422
  // and longer text wraps.
  const int width = static_cast<int>(std::ceil(std::min(natural, 360.0) + kSwitchGap + m_switch->sizeHint().width()));
  // A layout caps a fixed height at the hint, so once laid out the hint is
  // the height the row's own width needs: a narrower row would cut its text.
  return QSize(width, heightForWidth(m_laidOutWidth > 0 ? m_laidOutWidth : width));
}

QSize PavSwitchRow::minimumSizeHint() const {
  // 80 + 16 + 46 = 142 is the narrowest width asked for.
  const int width = kNarrowestText + static_cast<int>(kSwitchGap) + m_switch->sizeHint().width();
  return QSize(width, sizeHint().height());
}

void PavSwitchRow::resizeEvent(QResizeEvent*) {
  const QSize s = m_switch->sizeHint();
  m_switch->setGeometry(width() - s.width(), (height() - s.height()) / 2, s.width(), s.height());
  if (width() == m_laidOutWidth) return;
  // The hint has to be read before the new width is stored, since it depends on it. The layout is
  // asked again only when the height differs, and a repeated resize to the same width has already
  // returned, so the two do not keep triggering each other.
  const int before = sizeHint().height();
  m_laidOutWidth = width();
  if (sizeHint().height() != before) updateGeometry();
}

bool PavSwitchRow::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    // Text styles come from the theme, so a theme change can alter the measured height as well as
    // the colours.
    updateGeometry();
    update();
  }
  return QWidget::event(event);
}

void PavSwitchRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double width = textWidth(this->width());
  const double block = textHeight(width);
  // Text taller than the row starts at the top, so the title stays visible and only the end is
  // cut.
  double top = std::max(0.0, (height() - block) / 2);
  const TextStyle title = titleStyle(this);
  const double titleHeight = measureText(title, m_title, width, kWrapped).height();
  paintText(painter, QRectF(0, top, width, titleHeight), title, m_title, kWrapped);
  if (m_explanation.isEmpty()) return;
  top += titleHeight + kLineGap;
  paintText(painter, QRectF(0, top, width, height() - top), explanationStyle(this), m_explanation, kWrapped);
}

}  // namespace qv::core::ui
