#pragma once

#include <QWidget>
#include <optional>

#include "core/ui/display/availability.h"
#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// The bar's shares in thousandths, in drawing order.
struct AvailabilityShares {
  int in = 0;
  int maybe = 0;
  int out = 0;
  int rest = 0;
  bool operator==(const AvailabilityShares&) const = default;
};
AvailabilityShares availabilityShares(int inCount, int maybeCount, int outCount, int total);

// A 5-high rounded bar split into in, maybe, out and the rest, optionally
// followed by the label "in/total" and a suffix.
class AvailabilityBar : public ThemeAware<QWidget> {
 public:
  struct Options {
    bool showLabel = true;
    QString labelSuffix;  // none when empty
  };
  AvailabilityBar(int inCount, int maybeCount, int outCount, int total, Options options, QWidget* parent = nullptr);
  AvailabilityBar(int inCount, int maybeCount, int outCount, int total, QWidget* parent = nullptr)
      : AvailabilityBar(inCount, maybeCount, outCount, total, Options{}, parent) {}

  AvailabilityShares shares() const { return m_shares; }
  // Empty without the show-label flag.
  QString label() const;
  // The segments' rectangles within the bar, for the shares above 0.
  std::vector<QRectF> segmentRects() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr double kBarHeight = 5;
  static constexpr int kLabelGap = 11;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF barRect() const;

  int m_inCount;
  int m_total;
  AvailabilityShares m_shares;
  Options m_options;
};

// A member's square tile in the availability colour (an outlined tile for
// no reply), with the jersey number centred.
class AvailabilityTile : public ThemeAware<QWidget> {
 public:
  AvailabilityTile(QString text, Availability availability, double size, QWidget* parent = nullptr);

  const QString& text() const { return m_text; }
  Availability availability() const { return m_availability; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
  Availability m_availability;
  double m_size;
};

// "M" for a manager-only member, else the number cut to 2 characters, "-"
// without a number.
QString rosterBadgeText(const std::optional<QString>& jerseyNumber, bool managerOnly);

// A right-aligned roster number in the availability colour.
class RosterNumberBadge : public ThemeAware<QWidget> {
 public:
  RosterNumberBadge(std::optional<QString> jerseyNumber, Availability availability, double fontSize, double width,
                    bool managerOnly = false, QWidget* parent = nullptr);

  const QString& text() const { return m_text; }
  QColor color() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
  Availability m_availability;
  double m_fontSize;
  double m_width;
};

}  // namespace qv::core::ui
