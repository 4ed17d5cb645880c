#pragma once

#include <QMargins>
#include <QWidget>

#include "core/ui/layout/theme_aware.h"
#include "features/accounts/views/about/update_hooks.h"

namespace qv::app {

// The About screen's pill: "UP TO DATE", "UPDATE AVAILABLE" or "UPDATE
// CHECK FAILED".
class UpdateStatusChip : public core::ui::ThemeAware<QWidget> {
 public:
  UpdateStatusChip(accounts::UpdateState state, QMargins padding, QWidget* parent = nullptr);

  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::TextStyle style() const;

  accounts::UpdateState m_state;
  QMargins m_padding;
};

}  // namespace qv::app
