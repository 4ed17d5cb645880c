#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

class QHBoxLayout;

namespace qv::leagues {

class ExitDemoButton;

// Above every page of a demo team: a strip tinted with the accent colour,
// "DEMO LEAGUE" and "Exit demo" for the team's league. It takes no space
// while the team is unknown, is not itself a demo or names no league.
class TeamDemoBanner : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit TeamDemoBanner(QString teamId, QWidget* parent = nullptr);

  void setTeamId(const QString& teamId);
  // The league whose demo the strip offers to end; none while it is empty.
  const std::optional<QString>& shownOrgId() const { return m_shownOrgId; }
  ExitDemoButton* exitButton() const { return m_exit; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showStrip(const std::optional<QString>& orgId);

  QString m_teamId;
  QHBoxLayout* m_layout;
  std::optional<QString> m_shownOrgId;
  QWidget* m_strip = nullptr;
  ExitDemoButton* m_exit = nullptr;
};

}  // namespace qv::leagues
