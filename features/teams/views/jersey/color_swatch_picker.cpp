/*
 * Draws a palette as tappable colour squares and marks the one that matches the current value. A
 * tap only reports the swatch's hex through onPick; the ring moves when the owner answers with
 * setValue(), so the owner's value stays the one that counts.
 */
#include "features/teams/views/jersey/color_swatch_picker.h"

#include <QPainter>

#include "core/formatting/color_parse.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::teams {

namespace {

// With the ring's margin on both sides a swatch takes 34 + 2 * 3 = 40 pixels each way, selected or
// not, so selecting one does not shift the others.
constexpr int kSwatch = 34;
constexpr int kRing = 3;

}  // namespace

ColorSwatch::ColorSwatch(QString hex, bool selected, std::function<void()> onTap, QWidget* parent)
    : Pressable(parent), m_hex(std::move(hex)) {
  // The leading # is dropped: "#1B2A4A" gives "color_swatch_1B2A4A".
  setObjectName(QStringLiteral("color_swatch_") + m_hex.mid(1));
  setAccessibleName(m_hex);
  setSelected(selected);
  setAction(std::move(onTap));
  setFixedSize(sizeHint());
}

QSize ColorSwatch::sizeHint() const { return QSize(kSwatch + 2 * kRing, kSwatch + 2 * kRing); }

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF swatch = QRectF(rect()).adjusted(kRing, kRing, -kRing, -kRing);
  const QColor edge = core::onSurfaceColor(this);
  if (isSelected()) {
    painter.setPen(QPen(edge, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's 1.5 width, which keeps the ring from being cut off at the widget's
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 11, 11);
  }
  painter.setPen(isSelected() ? QPen(edge, 1.5) : QPen(core::ui::withOpacity(edge, 0.14), 1));
  painter.setBrush(core::parseHexColor(m_hex));
  painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

ColorSwatchPicker::ColorSwatchPicker(const QStringList& palette, QString value,
                                     std::function<void(const QString&)> onPick, QWidget* parent)
    : QWidget(parent) {
  auto* wrap = new core::ui::WrapLayout(6, 6, this);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (const QString& hex : palette) {
    // The hex and the callback are copied into the action, since the palette need not outlive the
    // constructor. Selection is left to setValue() below.
    auto* swatch = new ColorSwatch(hex, false, [onPick, hex] { onPick(hex); });
    m_swatches.push_back(swatch);
    wrap->addWidget(swatch);
  }
  setValue(value);
}

void ColorSwatchPicker::setValue(const QString& value) {
  // A value outside the palette clears the selection altogether, and selected() then returns null.
  for (ColorSwatch* swatch : m_swatches) swatch->setSelected(swatch->hex().compare(value, Qt::CaseInsensitive) == 0);
  update();
}

ColorSwatch* ColorSwatchPicker::selected() const {
  for (ColorSwatch* swatch : m_swatches) {
    if (swatch->isSelected()) return swatch;
  }
  return nullptr;
}

}  // namespace qv::teams
