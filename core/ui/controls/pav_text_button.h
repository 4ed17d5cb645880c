#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/base/ink_pressable.h"
#include "core/ui/controls/icon_label_row.h"

namespace qv::core::ui {

enum class PavContentAlignment { center, start };

struct PavTextButtonOptions {
  QString key;  // objectName
  // Read from the ambient theme while painting, so a theme change recolours
  // the button; default: the theme's muted colour.
  std::function<QColor(const AppTheme&)> color;
  QString icon;
  double height = 44;
  double fontSize = 14;
  PavContentAlignment alignment = PavContentAlignment::center;
  bool fullWidth = false;
  int weight = 600;
  double padding = 16;  // left and right of the content
};

// A text-only action ("Cancel", "Forgot your password?"): no background and
// no dimmed look.
class PavTextButton : public InkPressable {
  Q_OBJECT

 public:
  PavTextButton(const QString& label, std::function<void()> action = {}, PavTextButtonOptions options = {},
                QWidget* parent = nullptr);

  QString label() const { return m_label; }
  void setLabel(const QString& label);
  QColor contentColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void pressableChanged() override;

 private:
  TextStyle labelStyle() const;
  IconLabelRow content() const;

  QString m_label;
  PavTextButtonOptions m_options;
};

}  // namespace qv::core::ui
