#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/controls/pill_colors.h"

namespace qv::core::ui {

struct PavIconButtonOptions {
  double size = 40;  // side of the round button
  PavPillTier tier = PavPillTier::outlined;
  double iconSize = 20;
  QString tooltip;  // also the accessible name
};

// A round button holding one icon in the tier's colours.
class PavIconButton : public InkPressable {
  Q_OBJECT

 public:
  PavIconButton(const QString& icon, std::function<void()> action = {}, PavIconButtonOptions options = {},
                QWidget* parent = nullptr);

  QString icon() const { return m_icon; }
  // Another icon and tooltip in place, as an answer beside it changes.
  void setIcon(const QString& icon, const QString& tooltip);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void pressableChanged() override;
  bool hitTest(const QPointF& position) const override;

 private:
  QRectF circleRect() const;

  QString m_icon;
  PavIconButtonOptions m_options;
};

}  // namespace qv::core::ui
