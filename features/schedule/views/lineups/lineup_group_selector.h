#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"

namespace qv::schedule {

// A pill-shaped track of equal segments, one per group title; the selected
// one stands raised. A click selects a segment.
class LineupGroupSelector : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT
 public:
  LineupGroupSelector(QStringList titles, int selectedIndex, std::function<void(int)> onSelect,
                      QWidget* parent = nullptr);

  int selectedIndex() const { return m_selected; }
  QRectF segmentRect(int index) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStringList m_titles;
  int m_selected;
  std::function<void(int)> m_onSelect;
};

}  // namespace qv::schedule
