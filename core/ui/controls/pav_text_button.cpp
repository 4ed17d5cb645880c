#include "core/ui/controls/pav_text_button.h"

#include <QPainter>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/icon_label_row.h"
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

IconLabelRow PavTextButton::content() const { return {options_.icon, kIconSize, kIconGap, labelStyle(), label_}; }

void PavTextButton::pressableChanged() { setAnnouncedEnabled(hasAction()); }

QSize PavTextButton::sizeHint() const {
  const double width = 2 * kPadding + iconLabelRowWidth(content());
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(options_.height)));
}

QSize PavTextButton::minimumSizeHint() const {
  const double width = 2 * kPadding + iconLabelRowMinimumWidth(content());
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(options_.height)));
}

void PavTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box = rect();
  paintStateLayer(painter, roundedShape(box, kStadiumRadius), contentColor());
  paintIconLabelRow(painter, box, kPadding, content(), options_.alignment == PavContentAlignment::center);
}

}  // namespace qv::core::ui
