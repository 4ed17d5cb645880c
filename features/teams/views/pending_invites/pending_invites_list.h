#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/team_pending_invite.h"
#include "features/teams/models/team_role.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::core::ui {
template <class T>
class AsyncValueView;
}

namespace qv::teams {

class PendingInviteRow;

// The team's open invites, newest first, with their actions: copying a
// code's join link, resending an e-mail invite (to the same or a corrected
// address) and cancelling. Acting needs a role that may offer the invite's;
// while one action runs every button is disabled. A failed action is
// reported with its mapped message.
class PendingInvitesList : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit PendingInvitesList(QString teamId, QWidget* parent = nullptr);

  std::vector<PendingInviteRow*> rows() const;

  void copyLink(const TeamPendingInvite& invite);
  void resend(const TeamPendingInvite& invite);
  void cancel(const TeamPendingInvite& invite);

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* build(const std::vector<TeamPendingInvite>& invites);
  // The page, with the actions' controller kept listened for the flow.
  platform::state::FlowAnchor actionAnchor();

  QString m_teamId;
  std::optional<TeamRole> m_role;
  bool m_busy = false;
  core::ui::AsyncValueView<std::vector<TeamPendingInvite>>* m_view;
  platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>> m_errors;
};

// Opens the list under the heading "Pending invites" in an adaptive sheet.
void showPendingInvitesSheet(QWidget* context, const QString& teamId);

}  // namespace qv::teams
