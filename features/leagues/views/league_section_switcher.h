#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "features/leagues/models/league_section.h"

class QWidget;

namespace qv::leagues {

// What the wide league home hands down to the pages of its sections: the
// operation that shows another section in the home. Two switchers are the
// same when they come from the same home.
struct LeagueSectionSwitcher {
  QPointer<QObject> home;
  std::function<void(LeagueSection)> select;

  bool operator==(const LeagueSectionSwitcher& other) const { return home == other.home; }
};

void provideLeagueSectionSwitcher(QWidget* host, LeagueSectionSwitcher switcher);
// An embedded page inside a home with a switcher asks it for `section`;
// otherwise `route` with the league id takes the place of the page shown.
void showLeagueSection(QWidget* from, bool embedded, LeagueSection section, const QString& route, const QString& orgId);

}  // namespace qv::leagues
