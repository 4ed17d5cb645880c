#pragma once

#include <QString>

#include "features/leagues/models/org_pending_invite.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::leagues {

// The e-mail a resend sends: none when the address is unchanged.
std::optional<QString> resendEmail(const OrgPendingInvite& invite, const QString& address);

// Every unclaimed invite of one league, unexpired first; a row copies its
// code or link, mails it again or revokes it.
class PendingInvitesScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  PendingInvitesScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void listen();
  void renderList();
  QWidget* inviteRow(const OrgPendingInvite& invite, core::DateTime now, bool running);
  QWidget* buttons(const OrgPendingInvite& invite, bool expired, bool running);
  void copy(const OrgPendingInvite& invite);

  QString m_orgId;
  bool m_wide = false;
  QVBoxLayout* m_list;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_watch;
};

}  // namespace qv::leagues
