#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavListRow;
class PavSettingsGroup;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

class ProfileHeaderRow;

// The narrow settings screen: the user, the "You" rows, the team's rows
// when opened for a team, sign-out, deletion with the version, and About.
// Its rows and buttons are made once; a render sets their values in place,
// so a flow a button started and the row the user is on stay.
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
  // The header learns of an e-mail change confirmed elsewhere each time the
  // hub shows.
  void showEvent(QShowEvent* event) override;

 private:
  void push(const QString& route, bool withTeam = false);
  void showHeader(const QString& name, const QString& email, const QString& photo);
  core::ui::PavSettingsGroup* makeTeamGroup();
  QWidget* makeActions();

  std::optional<QString> m_teamId;
  bool m_staff;
  QWidget* m_list;
  ProfileHeaderRow* m_header = nullptr;
  QStringList m_headerShown;
  core::ui::PavListRow* m_appSettings;
  core::ui::PavListRow* m_notifications;
  core::ui::PavListRow* m_blocked;
  core::ui::PavSettingsGroup* m_teamGroup = nullptr;
  core::ui::PavListRow* m_teamProfile = nullptr;
  core::ui::PavListRow* m_teamSettings = nullptr;
  core::ui::ThemedText* m_versionText = nullptr;
  QString m_version;
  std::optional<QString> m_storedEmail;
};

}  // namespace qv::accounts
