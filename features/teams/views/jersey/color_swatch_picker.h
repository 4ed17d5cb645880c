#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/ui/base/pressable.h"

namespace qv::teams {

// One colour of a palette: a small rounded square of the colour, ringed
// when selected, with a faint border otherwise. Announced by its hex text.
class ColorSwatch : public core::ui::Pressable {
  Q_OBJECT

 public:
  ColorSwatch(QString hex, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  const QString& hex() const { return m_hex; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_hex;
};

// The palette's swatches, wrapping; the one equal to `value` (letter case
// aside) is selected, and a tap hands over that swatch's hex as listed.
class ColorSwatchPicker : public QWidget {
  Q_OBJECT

 public:
  ColorSwatchPicker(const QStringList& palette, QString value, std::function<void(const QString& hex)> onPick,
                    QWidget* parent = nullptr);

  void setValue(const QString& value);
  const std::vector<ColorSwatch*>& swatches() const { return m_swatches; }
  // The selected swatch, or null when no swatch has the value.
  ColorSwatch* selected() const;

 private:
  std::vector<ColorSwatch*> m_swatches;
};

}  // namespace qv::teams
