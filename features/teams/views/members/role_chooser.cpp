/*
 * Shows roles as a single-choice group of pills and remembers which one is chosen. A tap is only
 * reported, and the owner answers it with setChosen(), which lets it also undo a choice later.
 */
#include "features/teams/views/members/role_chooser.h"

#include <QVBoxLayout>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/teams/state/team_role_offers.h"

namespace qv::teams {

namespace ui = core::ui;

RoleChooser::RoleChooser(const QString& title, QList<TeamRole> roles, std::optional<TeamRole> chosen,
                         std::function<void(TeamRole)> onChoose, QWidget* parent)
    : QWidget(parent), m_roles(std::move(roles)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new ui::ThemedText(
      title, [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); }));
  std::vector<QWidget*> pills;
  for (const TeamRole role : m_roles) {
    auto* pill = new ui::PavChoicePill(teamRoleLabel(role), false, [onChoose, role] { onChoose(role); });
    pill->setObjectName(QStringLiteral("role_pill_") + core::enumName(role));
    // m_pills is filled in the order of m_roles, so one index serves both lists; setChosen() and
    // pill() depend on that.
    m_pills.push_back(pill);
    pills.push_back(pill);
  }
  column->addWidget(new ui::PavWrap(pills, 8));
  setChosen(chosen);
}

// An empty choice equals no role and so deselects each pill, as does a role that is not offered,
// though chosen() then still returns that role.
void RoleChooser::setChosen(std::optional<TeamRole> role) {
  m_chosen = role;
  for (qsizetype i = 0; i < m_roles.size(); ++i) m_pills[size_t(i)]->setSelected(role == m_roles[i]);
}

ui::PavChoicePill* RoleChooser::pill(TeamRole role) const {
  const qsizetype index = m_roles.indexOf(role);
  return index < 0 ? nullptr : m_pills[size_t(index)];
}

}  // namespace qv::teams
