#pragma once

#include <QLabel>
#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::teams {

// An issued code, selectable, large in the monospace style on one line
// (smaller when the width asks), ruled above and below, with its limits
// under it: "50 USES · 14 DAYS" for a shareable code, else "EXPIRES IN 14 DAYS".
class InviteCodeCard : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT

 public:
  InviteCodeCard(const QString& code, bool shareable, QWidget* parent = nullptr);

  QString code() const { return m_code->text(); }
  QString limits() const { return m_limits; }
  // The size the code is set at for the current width.
  double codeSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void themeChanged() override;

 private:
  void fitCode();

  QLabel* m_code;
  QString m_limits;
};

}  // namespace qv::teams
