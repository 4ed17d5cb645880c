#pragma once

#include <QWidget>

namespace qv::schedule {

// Two Team HQ cards: side by side from 700 wide (2 shares to 1, 16 apart,
// top-aligned), else the first above the second, 16 apart.
class TeamHqCardPair : public QWidget {
 public:
  static constexpr int kSideBySideWidth = 700;
  static constexpr int kGap = 16;

  TeamHqCardPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);

  static bool sideBySideAt(int width) { return width >= kSideBySideWidth; }
  bool isSideBySide() const { return sideBySideAt(width()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Places both cards for the width; returns the height used.
  int arrange(int width, bool apply) const;

  QWidget* m_first;
  QWidget* m_second;
};

}  // namespace qv::schedule
