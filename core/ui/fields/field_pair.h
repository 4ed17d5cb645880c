#pragma once

#include <QWidget>

namespace qv::core::ui {

// Two fields side by side (the second at a fixed width) that stack on
// narrow widths.
class FieldPair : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowMinWidth = 360;
  static constexpr int kRowGap = 18;
  static constexpr int kStackGap = 26;

  // Takes over both views.
  FieldPair(QWidget* first, QWidget* second, int secondWidth, QWidget* parent = nullptr);

  bool isStacked() const { return width() < kRowMinWidth; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  static int heightAt(const QWidget* view, int width);

  QWidget* m_first;
  QWidget* m_second;
  int m_secondWidth;
};

}  // namespace qv::core::ui
