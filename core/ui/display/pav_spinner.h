#pragma once

#include <QWidget>

#include "core/ui/layout/theme_aware.h"

class QVariantAnimation;

namespace qv::core::ui {

// The standard loading view: an indeterminate circular progress indicator in
// the primary colour, centred in the available space, turning while shown.
class PavSpinner : public ThemeAware<QWidget> {
 public:
  explicit PavSpinner(QWidget* parent = nullptr);

  bool isSpinning() const;
  QSize sizeHint() const override;

  static constexpr double kDiameter = 36;
  static constexpr double kStroke = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QVariantAnimation* m_animation;
  double m_phase = 0;
};

// A spinner with room around it (screens use 28 on every side, or 12 above
// and below).
QWidget* paddedSpinner(QMargins padding);

}  // namespace qv::core::ui
