#pragma once

#include <QMargins>
#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::app {

// The About screen's pill: "UP TO DATE" or "UPDATE AVAILABLE".
class UpdateStatusChip : public core::ui::ThemeAware<QWidget> {
 public:
  UpdateStatusChip(bool upToDate, QMargins padding, QWidget* parent = nullptr);

  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::TextStyle style() const;

  bool m_upToDate;
  QMargins m_padding;
};

}  // namespace qv::app
