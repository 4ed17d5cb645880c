#pragma once

#include <QString>
#include <functional>

#include "core/ui/navigation/nav_pressable.h"

namespace qv::teams {

// An action of the team shell's side rail ("Switch team", "Settings"): a
// rounded row of an icon and a one-line label; a selected row has a faint
// tint, a primary icon and a bold label.
class SideNavRow : public core::ui::NavPressable {
  Q_OBJECT

 public:
  SideNavRow(QString icon, QString label, std::function<void()> onTap, bool selected, QWidget* parent = nullptr);

  const QString& label() const { return m_label; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_icon;
  QString m_label;
};

}  // namespace qv::teams
