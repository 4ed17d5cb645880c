#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "features/teams/models/team_member.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {

// "Managers" over one row per given member, in the given order: the
// initials avatar, the name ("Unknown" without one), and the role in
// capitals with "YOU" for the signed-in user ("ADMIN · YOU", in the accent).
class ManagersList : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ManagersList(std::vector<TeamMember> managers, QWidget* parent = nullptr);

  void setManagers(std::vector<TeamMember> managers);
  // Each row as its name, a tab and its role text.
  QStringList rowTexts() const;

 protected:
  void render() override;

 private:
  void showRows();

  std::vector<TeamMember> m_managers;
  std::optional<QString> m_uid;
  QWidget* m_rows;
  QStringList m_texts;
};

// "ADMIN", or "ADMIN · YOU" for the signed-in user.
QString managerRoleText(const TeamMember& member, const std::optional<QString>& signedInUid);

}  // namespace qv::teams
