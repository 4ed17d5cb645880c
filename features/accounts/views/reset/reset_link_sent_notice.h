#pragma once

#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::accounts {

// Tells the person a reset link is on its way, in words that do not say
// whether an account exists for the address; between two rule lines.
class ResetLinkSentNotice : public core::ui::ThemeAware<QWidget> {
 public:
  explicit ResetLinkSentNotice(const QString& address, QWidget* parent = nullptr);

  static QString textFor(const QString& address);
  void setAddress(const QString& address);
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::ThemedText* m_text;
};

}  // namespace qv::accounts
