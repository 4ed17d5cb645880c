#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::schedule {

// A pill-shaped track of equal segments, one per group title; the selected
// one stands raised. Each segment is a pressable of its own laid over the
// drawing (a button named by its title, selected or not): a click, Space or
// Enter on it selects it.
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
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList m_titles;
  int m_selected;
  std::function<void(int)> m_onSelect;
  std::vector<QWidget*> m_segments;
};

}  // namespace qv::schedule
