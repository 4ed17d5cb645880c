#pragma once

#include <QMargins>
#include <QWidget>
#include <vector>

namespace qv::core::ui {

class ThemedText;

// The title area of a page: the title (display-small, at most 2 lines) over
// the subtitle view, and the actions beside it in a row or, when the width
// inside the padding is under 360 + 150 per action, wrapped under it.
class PavPageHeader : public QWidget {
 public:
  PavPageHeader(QString title, QWidget* subtitle, std::vector<QWidget*> actions,
                QMargins padding = QMargins(32, 26, 32, 20), QWidget* parent = nullptr);

  ThemedText* title() const { return m_title; }
  // Whether the actions stand under the heading at this width.
  bool stacksAt(int width) const;
  bool isStacked() const { return stacksAt(width()); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static constexpr int kActionGap = 10;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places heading and actions for the width; returns the height used.
  int arrange(int width, bool apply) const;

  ThemedText* m_title;
  QWidget* m_heading;
  std::vector<QWidget*> m_actions;
  QMargins m_padding;
};

}  // namespace qv::core::ui
