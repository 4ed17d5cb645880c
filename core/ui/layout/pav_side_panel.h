#pragma once

#include <QWidget>
#include <vector>

class QScrollArea;

namespace qv::core::ui {

// The right-hand column of wide layouts: 288 wide, a rule on its left edge,
// the sections in a scrolling list (22 at the sides, 26 above and below,
// 24 between sections).
class PavSidePanel : public QWidget {
 public:
  explicit PavSidePanel(std::vector<QWidget*> sections, QWidget* parent = nullptr);

  QScrollArea* scrollArea() const { return m_scroll; }

  static constexpr int kWidth = 288;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QScrollArea* m_scroll;
};

}  // namespace qv::core::ui
