#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/pressable.h"

namespace qv::core::ui {

// The strength of a confirmation, in declared order.
enum class PavConfirmTier { neutral, destructive, typeToConfirm };

struct ConfirmSheetButtonOptions {
  PavConfirmTier tier = PavConfirmTier::neutral;
  bool enabled = true;
  bool fullWidth = false;
  double height = 40;
};

// The confirm action of a confirmation sheet: a stadium in the tier's
// colours (inverse for neutral, the danger colour otherwise), faint and
// inert while not enabled.
class ConfirmSheetButton : public Pressable {
  Q_OBJECT

 public:
  ConfirmSheetButton(const QString& label, std::function<void()> action, ConfirmSheetButtonOptions options = {},
                     QWidget* parent = nullptr);

  QString label() const { return m_label; }
  bool isEnabledForTaps() const { return m_options.enabled; }
  void setEnabledForTaps(bool enabled);
  QColor backgroundColor() const;
  QColor labelColor() const;
  double labelSize() const { return m_options.height >= 50 ? 15 : 13; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QString m_label;
  std::function<void()> m_action;
  ConfirmSheetButtonOptions m_options;
};

}  // namespace qv::core::ui
