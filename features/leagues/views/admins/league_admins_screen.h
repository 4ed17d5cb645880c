#pragma once

#include <QString>

#include "features/leagues/models/org_admin.h"
#include "platform/state/consumer_widget.h"

class QBoxLayout;
class QVBoxLayout;

namespace qv::leagues {

class InviteAdminPanel;

// "1 ADMIN" / "3 ADMINS", then " · " and the league's name once it is known.
QString adminCountLine(int count, const std::optional<QString>& leagueName);
// Whether a row offers its actions: only the owner, on another admin's row
// that is not the owner's, while no admin action runs.
bool showsAdminActions(bool viewerIsOwner, bool rowIsViewer, OrgAdminRole rowRole, bool actionsRunning);

// The league's admins in the order they arrive, with the invite panel
// beside them from 840 wide (under them otherwise). The owner removes an
// admin or hands the league over from a row's actions.
class LeagueAdminsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueAdminsScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void listen();
  // `founder`: the admin created the league ("Created this league"); else
  // the row says when the admin was added.
  QWidget* adminRow(const OrgAdmin& admin, bool isViewer, bool viewerIsOwner, bool running, bool founder);
  void placePanel();

  QString m_orgId;
  bool m_wide = false;
  QBoxLayout* m_columns;
  QVBoxLayout* m_list;
  InviteAdminPanel* m_panel;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_watch;
};

}  // namespace qv::leagues
