#pragma once

#include <QWidget>
#include <functional>

#include "core/time/date_time.h"
#include "features/teams/models/team_pending_invite.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::teams {

struct PendingInviteRowActions {
  std::function<void()> copyLink;
  std::function<void()> resend;
  std::function<void()> cancel;
};

// One open invite: the address (or "Shareable code · " and the code), the
// meta line, and the actions that apply: "Copy link" for a live code,
// "Resend" for an e-mail invite and "Cancel" for a member who may offer its
// role. Busy disables them all; an expired invite is dimmed.
class PendingInviteRow : public QWidget {
  Q_OBJECT

 public:
  PendingInviteRow(const TeamPendingInvite& invite, bool canAct, bool busy, const core::DateTime& now,
                   PendingInviteRowActions actions, QWidget* parent = nullptr);

  // Null where the action does not apply.
  core::ui::PavButton* copyLinkButton() const { return m_copy; }
  core::ui::PavButton* resendButton() const { return m_resend; }
  core::ui::PavButton* cancelButton() const { return m_cancel; }
  bool isExpired() const { return m_expired; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::PavButton* m_copy = nullptr;
  core::ui::PavButton* m_resend = nullptr;
  core::ui::PavButton* m_cancel = nullptr;
  bool m_expired = false;
};

// "Shareable code · " and the code, or the invite's address.
QString pendingInviteTitle(const TeamPendingInvite& invite);

}  // namespace qv::teams
