#pragma once

#include <functional>

#include "core/ui/base/ink_pressable.h"

class QVariantAnimation;

namespace qv::core::ui {

// The on/off switch. A tap asks for the other value through the callback;
// the switch shows a new value only once the caller sets it, and animates
// the track and the knob's travel to it.
class PavSwitch : public InkPressable {
  Q_OBJECT

 public:
  static constexpr int kAnimationMs = 160;

  explicit PavSwitch(bool value, std::function<void(bool)> onChanged = {}, QWidget* parent = nullptr);

  bool value() const { return m_value; }
  void setValue(bool value);
  void setOnChanged(std::function<void(bool)> onChanged);
  // 0 = off look, 1 = on look; between the two while animating.
  double position() const { return m_position; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_value;
  std::function<void(bool)> m_onChanged;
  double m_position;
  QVariantAnimation* m_animation;
};

}  // namespace qv::core::ui
