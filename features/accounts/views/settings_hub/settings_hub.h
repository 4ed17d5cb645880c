#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavListRow;
}

namespace qv::accounts {

class ProfileHeaderRow;

// The narrow settings screen: the user, the "You" rows, the team's rows
// when opened for a team, sign-out, deletion with the version, and About.
class SettingsHub : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  SettingsHub(std::optional<QString> teamId, bool staff, QWidget* parent = nullptr);

  void setStaff(bool staff);
  ProfileHeaderRow* profileHeader() const { return m_header; }
  // The row labelled so, null when not shown.
  core::ui::PavListRow* row(const QString& label) const;
  QString versionText() const { return m_version; }  // empty when not shown

 protected:
  void render() override;

 private:
  void push(const QString& route, bool withTeam = false);

  std::optional<QString> m_teamId;
  bool m_staff;
  QWidget* m_list;
  ProfileHeaderRow* m_header = nullptr;
  QString m_version;
};

}  // namespace qv::accounts
