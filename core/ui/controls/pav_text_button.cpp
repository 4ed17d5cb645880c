#include "core/ui/controls/pav_text_button.h"

#include <QPainter>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pill_surface.h"

namespace qv::core::ui {

namespace {

constexpr double kPadding = 16;
constexpr double kIconSize = 19;
constexpr double kIconGap = 10;

}  // namespace

PavTextButton::PavTextButton(const QString& label, std::function<void()> action, PavTextButtonOptions options,
                             QWidget* parent)
    : InkPressable(parent), label_(label), options_(std::move(options)) {
  if (!options_.key.isEmpty()) setObjectName(options_.key);
  setAccessibleName(label_);
  setSizePolicy(options_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  setAction(std::move(action));
}

void PavTextButton::setLabel(const QString& label) {
  if (label == label_) return;
  label_ = label;
  setAccessibleName(label_);
  updateGeometry();
  update();
}

QColor PavTextButton::contentColor() const { return options_.color.value_or(pavThemeOf(this).muted); }

TextStyle PavTextButton::labelStyle() const {
  return titleSmallStyle(this).withSize(options_.fontSize).withWeight(600).withColor(contentColor());
}

double PavTextButton::iconWidthWithGap() const { return options_.icon.isEmpty() ? 0 : kIconSize + kIconGap; }

void PavTextButton::pressableChanged() { setAnnouncedEnabled(hasAction()); }

QSize PavTextButton::sizeHint() const {
  const double width = 2 * kPadding + iconWidthWithGap() + measureText(labelStyle(), label_).width();
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(options_.height)));
}

QSize PavTextButton::minimumSizeHint() const {
  const double ellipsis = measureText(labelStyle(), QStringLiteral("\u2026")).width();
  const double width = 2 * kPadding + iconWidthWithGap() + (label_.isEmpty() ? 0 : ellipsis);
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(options_.height)));
}

void PavTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box = rect();
  const QColor color = contentColor();
  paintStateLayer(painter, roundedShape(box, kStadiumRadius), color);

  const TextStyle style = labelStyle();
  const double available = std::max(0.0, box.width() - 2 * kPadding);
  const double iconPart = std::min(iconWidthWithGap(), available);
  const double labelWidth = std::min(measureText(style, label_).width(), available - iconPart);
  double x = box.left() + kPadding;
  if (options_.alignment == PavContentAlignment::center) x = box.left() + (box.width() - iconPart - labelWidth) / 2;
  if (!options_.icon.isEmpty()) {
    paintIcon(painter, QRectF(x, box.top(), kIconSize, box.height()), options_.icon, color, kIconSize);
    x += iconPart;
  }
  if (labelWidth > 0) paintText(painter, QRectF(x, box.top(), labelWidth, box.height()), style, label_);
}

}  // namespace qv::core::ui
