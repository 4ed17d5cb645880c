#pragma once

#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// The app's mark and its word mark "Quorvale". The mark is drawn from the
// theme: a ring with a short tail, cut from a rounded square of the primary
// colour.
class PavLogo : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  explicit PavLogo(double size = 22, double wordMarkSize = 16, QWidget* parent = nullptr);

  static inline const QString kWordMark = QStringLiteral("Quorvale");
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double m_size;
  double m_wordMarkSize;
};

// Paints the mark alone in the square.
void paintLogoMark(QPainter& painter, const QRectF& square, const QColor& background, const QColor& foreground);

}  // namespace qv::core::ui
