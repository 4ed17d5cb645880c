#pragma once

#include <QEvent>
#include <functional>

#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"

namespace qv::core::ui {

// A colour read from the ambient theme when painting, so a view follows a
// change of theme instead of holding a colour of its own.
using ThemeColor = std::function<QColor(const AppTheme&)>;
// A text style read from the ambient theme when painting or measuring.
using ThemeTextStyle = std::function<TextStyle(const AppTheme&)>;

// A widget base that measures and repaints again when its ambient theme
// changes (sizes follow the theme's text styles).
template <class Base>
class ThemeAware : public Base {
 public:
  using Base::Base;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == ThemeScope::themeChangeEventType()) themeChanged();
    return Base::event(event);
  }
  virtual void themeChanged() {
    this->updateGeometry();
    this->update();
  }
};

}  // namespace qv::core::ui
