#pragma once

#include <QString>

#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::leagues {

// The league home's title once the league has loaded: its mark and name,
// and with two or more leagues an expand icon; the whole row then opens the
// league picker.
class LeagueSwitcherTitle : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueSwitcherTitle(QString orgId, bool wide, LeagueHomeHooks hooks, QWidget* parent = nullptr);

  bool isSwitchable() const { return m_switchable; }
  void tap();

 protected:
  void render() override;

 private:
  QString m_orgId;
  bool m_wide;
  LeagueHomeHooks m_hooks;
  bool m_switchable = false;
  QWidget* m_row = nullptr;
  QString m_shownKey;
};

}  // namespace qv::leagues
