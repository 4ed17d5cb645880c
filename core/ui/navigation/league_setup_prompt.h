#pragma once

#include <functional>

#include "core/ui/navigation/nav_pressable.h"

namespace qv::core::ui {

// "Running a league or club? Set it up here." as a card; a tap anywhere
// runs the action (the caller pushes the league creation page).
class LeagueSetupPrompt : public NavPressable {
  Q_OBJECT

 public:
  static inline const QString kLead = QStringLiteral("Running a league or club? ");
  static inline const QString kLink = QStringLiteral("Set it up here");

  explicit LeagueSetupPrompt(std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::core::ui
