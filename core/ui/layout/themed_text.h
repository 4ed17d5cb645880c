#pragma once

#include <QWidget>

#include "core/ui/base/styled_text.h"
#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// A text set in a style of the ambient theme: one line cut with an ellipsis
// by default, or wrapping up to maxLines (0: any number) with height for width.
class ThemedText : public ThemeAware<QWidget> {
 public:
  ThemedText(QString text, ThemeTextStyle style, TextLayoutOptions options = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  // What is painted: the text, in capitals when set so.
  QString shownText() const;
  const QString& text() const { return m_text; }
  void setUppercase(bool uppercase);
  void setStyle(ThemeTextStyle style);
  TextStyle style() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
  ThemeTextStyle m_style;
  TextLayoutOptions m_options;
  bool m_uppercase = false;
};

// An icon glyph of the ambient theme's colour, in a square of its size.
class ThemedIcon : public ThemeAware<QWidget> {
 public:
  ThemedIcon(QString name, double size, ThemeColor color, QWidget* parent = nullptr);

  const QString& name() const { return m_name; }
  void setName(const QString& name);
  QColor color() const;
  void setColor(ThemeColor color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_name;
  double m_size;
  ThemeColor m_color;
};

}  // namespace qv::core::ui
