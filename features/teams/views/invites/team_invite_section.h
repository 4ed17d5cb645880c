#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavIconButton;
class PavTextButton;
}  // namespace qv::core::ui

namespace qv::teams {

// The team settings' invite block: the code the invite controller holds
// (copy and share beside it) or "No code yet", the way to the invite
// screen, and the pending invites in a sheet. Standalone it is the
// "Roster" settings group; embedded in the settings hub's wide layout, a
// section with a line of explanation.
class TeamInviteSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  TeamInviteSection(QString teamId, QString teamName, bool embedded, QWidget* parent = nullptr);

  // What the box shows: the held code or "No code yet".
  QString shownCode() const { return m_shownCode; }
  // Null without a held code.
  core::ui::PavIconButton* copyButton() const { return m_copy; }
  core::ui::PavIconButton* shareButton() const { return m_share; }
  // "Invite" standalone, "Invite players" embedded.
  core::ui::PavButton* inviteButton() const { return m_invite; }
  core::ui::PavTextButton* pendingInvitesButton() const { return m_pending; }

 protected:
  void render() override;

 private:
  std::optional<QString> openPlayerCode();
  QWidget* codeBox(const QString& code, bool held);

  QString m_teamId;
  QString m_teamName;
  bool m_embedded;
  QWidget* m_boxSlot;
  std::optional<QString> m_heldCode;
  bool m_rendered = false;
  QString m_shownCode;
  core::ui::PavIconButton* m_copy = nullptr;
  core::ui::PavIconButton* m_share = nullptr;
  core::ui::PavButton* m_invite = nullptr;
  core::ui::PavTextButton* m_pending = nullptr;
};

}  // namespace qv::teams
