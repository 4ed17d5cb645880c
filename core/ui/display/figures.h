#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/display/availability_views.h"
#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// A large figure: the value (display-small at the value size) with its
// suffix on one line, and a label in capitals under it.
class PavStat : public ThemeAware<QWidget> {
 public:
  struct Options {
    QString suffix;  // none when empty
    QString label;   // none when empty
    double valueSize = 28;
    std::optional<ThemeColor> valueColor;  // the style's colour when absent
  };
  PavStat(QString value, Options options, QWidget* parent = nullptr);
  explicit PavStat(QString value, QWidget* parent = nullptr) : PavStat(std::move(value), Options{}, parent) {}

  // The value line as it fits the width: the value (cut with an ellipsis
  // when too long) and what of the suffix still fits.
  std::pair<QString, QString> shownValueLine(int width) const;
  TextStyle valueStyle() const;
  TextStyle suffixStyle() const;
  TextStyle labelStyle() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static constexpr int kLabelGap = 5;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double valueLineHeight() const;

  QString m_value;
  Options m_options;
};

// The filled and unfilled shares of a progress bar, in thousandths: a
// fraction that is not a number counts as 0; others are clamped to 0..1.
struct ProgressShares {
  int filled = 0;
  int unfilled = 0;
  bool operator==(const ProgressShares&) const = default;
};
ProgressShares progressShares(double fraction);

// A thin bar with fully rounded ends, filled to the fraction.
class PavProgressBar : public ThemeAware<QWidget> {
 public:
  struct Options {
    std::optional<ThemeColor> fillColor;  // the primary colour when absent
    double height = 5;
    double unfilledOpacity = 0.1;
  };
  PavProgressBar(double fraction, Options options, QWidget* parent = nullptr);
  explicit PavProgressBar(double fraction, QWidget* parent = nullptr) : PavProgressBar(fraction, Options{}, parent) {}

  ProgressShares shares() const { return m_shares; }
  void setFraction(double fraction);
  void setFillColor(ThemeColor color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProgressShares m_shares;
  Options m_options;
};

struct AvailabilityDot {
  QString number;  // the jersey number; the tile shows the name's initials without one
  Availability availability;
  QString tooltip;  // the player's name
};

// Players' availability tiles left to right, wrapping, 5 apart.
class AvailabilityDotRow : public QWidget {
 public:
  AvailabilityDotRow(std::vector<AvailabilityDot> entries, double tileSize = 26, QWidget* parent = nullptr);

  AvailabilityTile* tile(int index) const { return m_tiles[size_t(index)]; }

 private:
  std::vector<AvailabilityTile*> m_tiles;
};

}  // namespace qv::core::ui
