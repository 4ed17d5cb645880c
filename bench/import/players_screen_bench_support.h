#pragma once

// What the benchmarks of the players import screen share: a harness with a
// team and its coach signed in, the screen's picker and share service
// recorded (one a process: the backend's app is one a process), and a way
// to run the event loop until something holds.

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

#include "backend/accounts/accounts_server.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/teams/teams_server.h"
#include "features/import/state/import_device_providers.h"
#include "platform/device/testing/recording_file_panels.h"
#include "platform/device/testing/recording_share_service.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::importing::bench {

// Team "t1" with its coach, the harness's root shown at 1200 x 800.
struct CoachedTeam {
  platform::device::RecordingFilePanels panels;
  platform::device::RecordingShareService share;
  platform::testing::FeatureHarness harness{
      {.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                          &backend::leagues::installLeaguesServer, &backend::importing::installImportServer},
       .overrides = {importFilePanelsProvider.overrideWithValue(&panels),
                     importShareServiceProvider.overrideWithValue(&share)}}};

  CoachedTeam() {
    const QString coach = harness.signIn("coach");
    harness.await(harness.trusted()
                      .doc("teams/t1")
                      .set({{"name", "Otters"}, {"createdBy", coach}, {"sport", "soccer"}, {"currentSeasonId", "s1"}}));
    harness.await(harness.trusted().doc("teams/t1/members/" + coach).set({{"uid", coach}, {"role", "coach"}}));
    harness.root().resize(1200, 800);
    harness.root().show();
  }
};

// Runs the event loop until the test holds or the time is up.
inline bool runUntil(const std::function<bool()>& holds, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace qv::importing::bench
