#pragma once

#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::importing {

// The rounded outlined card the import screens' start and reading views sit in.
class ImportCard : public core::ui::ThemeAware<QWidget> {
 public:
  ImportCard();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::importing
