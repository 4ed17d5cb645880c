#pragma once

#include <QString>

#include "core/ui/controls/pav_icon_button.h"

namespace qv::teams {

// The settings icon of a team page ("Settings"): pushes the team's settings
// hub.
class TeamSettingsButton : public core::ui::PavIconButton {
  Q_OBJECT

 public:
  explicit TeamSettingsButton(QString teamId, QWidget* parent = nullptr);

  const QString& teamId() const { return m_teamId; }

 private:
  void open();

  QString m_teamId;
};

}  // namespace qv::teams
