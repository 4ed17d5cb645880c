#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

struct EyebrowSegment {
  QString text;
  std::optional<ThemeColor> color;  // faint when absent
};

// One text of all segments in capitals (eyebrow style at 11, spacing factor
// 0.1), each segment in its own colour; at most 2 lines, cut with an ellipsis.
class PavEyebrow : public ThemeAware<QWidget> {
 public:
  explicit PavEyebrow(std::vector<EyebrowSegment> segments, QWidget* parent = nullptr);

  void setSegments(std::vector<EyebrowSegment> segments);
  // The text as painted: every segment in capitals, in order.
  QString shownText() const;
  // The lines as laid out within the width (at most 2, the last elided).
  QStringList linesFor(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static constexpr int kMaxLines = 2;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<EyebrowSegment> m_segments;
};

}  // namespace qv::core::ui
