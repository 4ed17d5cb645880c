#pragma once

#include <QWidget>
#include <optional>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// A heading row: the title in capitals in monoLabel, a 10-pixel gap, and a
// one-pixel line filling the rest of the row, vertically centred.
class RuledHeading : public ThemeAware<QWidget> {
 public:
  RuledHeading(QString title, ThemeColor titleColor, ThemeColor lineColor, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString shownTitle() const { return m_title.toUpper(); }
  QColor titleColor() const;
  QColor lineColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kLineGap = 10;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_title;
  ThemeColor m_titleColor;
  ThemeColor m_lineColor;
};

// A section header: a RuledHeading in the given colour (title in it, line
// in it at 30 %) or, without one, in faint over a rule line; inside the
// padding; with a trailing view after a 12-pixel gap.
class PavSectionHeader : public QWidget {
 public:
  struct Options {
    std::optional<ThemeColor> color;
    QMargins padding;
    QWidget* trailing = nullptr;
  };
  PavSectionHeader(QString title, Options options, QWidget* parent = nullptr);
  explicit PavSectionHeader(QString title, QWidget* parent = nullptr)
      : PavSectionHeader(std::move(title), {}, parent) {}

  RuledHeading* heading() const { return m_heading; }

 private:
  RuledHeading* m_heading;
};

}  // namespace qv::core::ui
