#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace qv::core::ui {

struct PavTagOptions {
  std::optional<QColor> color;  // default: the theme's accent colour
  double fontSize = 10;
};

// A small capitals marker ("NEW", "MGR") in a thin rounded outline.
class PavTag : public QWidget {
  Q_OBJECT

 public:
  explicit PavTag(const QString& text, PavTagOptions options = {}, QWidget* parent = nullptr);

  // The text as shown: in capitals.
  QString shownText() const { return m_text.toUpper(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QString m_text;
  PavTagOptions m_options;
};

}  // namespace qv::core::ui
