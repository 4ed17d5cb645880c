#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavListRow;
}

namespace qv::leagues {

// The narrow league home's way to its sections: the League and Members
// groups, each row opening its section's own route.
class LeagueToolsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit LeagueToolsScreen(QString orgId, QWidget* parent = nullptr);

  core::ui::PavListRow* pendingInvitesRow() const { return m_pendingInvites; }

 protected:
  void render() override;

 private:
  QString m_orgId;
  core::ui::PavListRow* m_pendingInvites = nullptr;
};

}  // namespace qv::leagues
