#pragma once

#include <QWidget>

namespace qv::core::ui {

// The centred page body: the child inset 20 at the left, top and right,
// at most 1024 wide, centred.
class PageBody : public QWidget {
 public:
  explicit PageBody(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return m_child; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static constexpr int kInset = 20;
  static constexpr int kMaxWidth = 1024;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int childWidth(int width) const;

  QWidget* m_child;
};

}  // namespace qv::core::ui
