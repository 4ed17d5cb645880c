#pragma once

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// A contact row ("Email", "Phone"): icon, the value on one line, a copy
// icon. A tap copies the value to the clipboard as plain text and then, when
// the row is still shown, shows the success snackbar "Email copied".
class CopyRow : public ThemeAware<Pressable> {
 public:
  CopyRow(QString icon, QString value, QString label, bool dividerBelow, QWidget* parent = nullptr);

  const QString& value() const { return m_value; }
  bool hasDivider() const { return m_dividerBelow; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void copy();

  QString m_icon;
  QString m_value;
  QString m_label;
  bool m_dividerBelow;
};

}  // namespace qv::core::ui
