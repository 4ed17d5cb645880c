#pragma once

#include <QMargins>
#include <QWidget>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

enum class PavActionBarDirection { row, column };

// The bar of actions at the bottom of a form: a rule along its top, the
// children in a column (each full width) or in a row placed by alignment.
class PavActionBar : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  PavActionBar(std::vector<QWidget*> children, QMargins padding, PavActionBarDirection direction,
               Qt::Alignment rowAlignment = Qt::AlignRight, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::core::ui
