#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/ink_pressable.h"

namespace qv::core::ui {

// A labelled value that opens the screen's picker when tapped (date, time,
// team); the screen writes the picked value back with setValue.
class PavPickerField : public InkPressable {
  Q_OBJECT

 public:
  PavPickerField(const QString& label, const QString& value, std::function<void()> onTap,
                 const QString& placeholder = {}, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString value() const { return m_value; }
  // A value is set when it is present and not empty.
  bool isSet() const { return !m_value.isEmpty(); }
  // What the value line shows: the value, else the placeholder.
  QString shownText() const { return isSet() ? m_value : m_placeholder; }
  QColor labelColor() const;
  QColor shownTextColor() const;
  double underlineThickness() const;
  QColor underlineColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double labelHeight() const;
  double valueHeight() const;

  QString m_label;
  QString m_value;
  QString m_placeholder;
};

}  // namespace qv::core::ui
