#include "core/ui/fields/field_edit_style.h"

#include <QApplication>
#include <QProxyStyle>

namespace qv::core::ui {

namespace {

class FieldEditStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TextCursorWidth) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

QStyle* fieldEditStyle() {
  // Parented to the application so it goes with it; widgets do not own a
  // style set on them.
  static QStyle* style = [] {
    auto* s = new FieldEditStyle;
    s->setParent(qApp);
    return s;
  }();
  return style;
}

}  // namespace qv::core::ui
