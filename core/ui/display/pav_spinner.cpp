/*
 * Draws a turning arc from a looping animation that runs between the show and hide events. Each
 * animation step stores its value in m_phase and asks for a repaint. paintEvent derives the arc's
 * length and start angle from that phase alone.
 */
#include "core/ui/display/pav_spinner.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "core/theme/theme_access.h"

namespace qv::core::ui {

PavSpinner::PavSpinner(QWidget* parent) : ThemeAware<QWidget>(parent), m_animation(new QVariantAnimation(this)) {
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  m_animation->setDuration(1400);
  m_animation->setLoopCount(-1);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_phase = value.toDouble();
    update();
  });
  setAccessibleName(QStringLiteral("Loading"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool PavSpinner::isSpinning() const { return m_animation->state() == QAbstractAnimation::Running; }

QSize PavSpinner::sizeHint() const {
  const int side = int(kDiameter);
  return QSize(side, side);
}

void PavSpinner::showEvent(QShowEvent*) { m_animation->start(); }
void PavSpinner::hideEvent(QHideEvent*) { m_animation->stop(); }

void PavSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is centred on the outline, so the square is inset by half a stroke: 32 wide plus a 4
  // wide pen gives 36 outside.
  const QRectF circle(
      QPointF(width() / 2.0 - kDiameter / 2 + kStroke / 2, height() / 2.0 - kDiameter / 2 + kStroke / 2),
      QSizeF(kDiameter - kStroke, kDiameter - kStroke));
  QPen pen(primaryColor(this), kStroke);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  // The arc grows and shrinks while the whole turns.
  const double sweep = 30 + 240 * (0.5 - 0.5 * std::cos(m_phase * 2 * M_PI));
  // Two whole turns a loop, so phase 1 meets phase 0 without a jump; at phase 0.5 the sweep is 270
  // degrees. drawArc takes sixteenths of a degree, negative meaning clockwise.
  const double start = -m_phase * 720;
  painter.drawArc(circle, int(start * 16), int(-sweep * 16));
}

QWidget* paddedSpinner(QMargins padding) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(padding);
  layout->addWidget(new PavSpinner);
  return box;
}

}  // namespace qv::core::ui
