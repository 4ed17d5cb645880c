/*
 * Paints a label, a value line and an underline stacked from the top, with no child editor.
 * Whether the value is empty decides the shown text, the colours and the underline thickness, all
 * worked out again at each paint. The tap action is handed to the InkPressable base, and setValue
 * brings in a new value and asks for a repaint.
 */
#include "core/ui/fields/pav_picker_field.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/fields/field_text_style.h"
#include "core/ui/fields/labelled_field_metrics.h"

namespace qv::core::ui {

namespace {

constexpr double kUnderGap = 9;

}  // namespace

PavPickerField::PavPickerField(const QString& label, const QString& value, std::function<void()> onTap,
                               const QString& placeholder, QWidget* parent)
    : InkPressable(parent), m_label(label), m_value(value), m_placeholder(placeholder) {
  setAccessibleName(m_label);
  // Assistive technology reads the same text as the value line shows, placeholder included, so
  // setValue has to refresh this too.
  setAccessibleDescription(shownText());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAction(std::move(onTap));
}

void PavPickerField::setValue(const QString& value) {
  if (value == m_value) return;
  m_value = value;
  setAccessibleDescription(shownText());
  // A repaint is enough: the size hint does not depend on the value.
  update();
}

QColor PavPickerField::labelColor() const {
  const PavTheme& pav = pavThemeOf(this);
  return isSet() ? pav.accent : pav.faint;
}

QColor PavPickerField::shownTextColor() const { return isSet() ? onSurfaceColor(this) : pavThemeOf(this).placeholder; }

double PavPickerField::underlineThickness() const { return isSet() ? 1.5 : 1.0; }

QColor PavPickerField::underlineColor() const {
  return isSet() ? primaryColor(this) : withOpacity(onSurfaceColor(this), 0.20);
}

double PavPickerField::labelHeight() const { return pavThemeOf(this).monoLabel.lineHeight(); }

double PavPickerField::valueHeight() const { return fieldTextStyle(PavFieldScale::body, this, true).lineHeight(); }

QSize PavPickerField::sizeHint() const {
  // The 1.5 is the thicker of the two underlines, so the field keeps its height when a value is
  // set or cleared.
  const double height = labelHeight() + kFieldLabelGap + valueHeight() + kUnderGap + 1.5;
  return QSize(280, static_cast<int>(std::ceil(height)));
}

QSize PavPickerField::minimumSizeHint() const { return QSize(kFieldNarrowest, sizeHint().height()); }

void PavPickerField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TextStyle label = pavThemeOf(this).monoLabel.withColor(labelColor());
  // The capitals are for display; the accessible name keeps the label as it was given.
  paintText(painter, QRectF(0, 0, width(), labelHeight()), label, m_label.toUpper());

  const double valueTop = labelHeight() + kFieldLabelGap;
  const TextStyle valueStyle = fieldTextStyle(PavFieldScale::body, this, true).withColor(shownTextColor());
  paintText(painter, QRectF(0, valueTop, width(), valueHeight()), valueStyle, shownText());

  // The same sum as in sizeHint, without the underline itself. A change to one must be made in the
  // other, or the line leaves the widget or floats above its bottom edge.
  const double lineTop = valueTop + valueHeight() + kUnderGap;
  painter.fillRect(QRectF(0, lineTop, width(), underlineThickness()), underlineColor());

  QPainterPath whole;
  whole.addRect(rect());
  // Painted last, so it lies over the text and the underline.
  paintStateLayer(painter, whole, onSurfaceColor(this));
}

}  // namespace qv::core::ui
