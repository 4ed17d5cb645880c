#pragma once

// The import screens over the harness: a team with a coach, recording file
// panels and share service, files written to a temporary folder, and
// helpers to find the screens' parts (by object name: findChildren casts
// to a view type without Q_OBJECT by its QWidget base alone).

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "backend/accounts/accounts_server.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/teams/teams_server.h"
#include "core/ui/controls/pav_button.h"
#include "features/import/state/import_device_providers.h"
#include "features/import/views/import_screen.h"
#include "platform/device/testing/recording_file_panels.h"
#include "platform/device/testing/recording_share_service.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::importing::testing {

namespace docdb = platform::docdb;

class ImportScreensTest : public ::testing::Test {
 protected:
  ImportScreensTest()
      : harness({.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                                    &backend::leagues::installLeaguesServer, &backend::importing::installImportServer},
                 .overrides = {importFilePanelsProvider.overrideWithValue(&panels),
                               importShareServiceProvider.overrideWithValue(&share)}}) {
    player = harness.signIn("player");
    coach = harness.signIn("coach");
    seed("teams/t1", {{"name", "Otters"},
                      {"createdBy", coach},
                      {"createdAt", docdb::Timestamp{1000, 0}},
                      {"sport", "soccer"},
                      {"currentSeasonId", "s1"}});
    seed("teams/t1/seasons/s1", {{"name", "Fall"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/members/" + coach, {{"uid", coach}, {"role", "coach"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/members/" + player, {{"uid", player}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  }

  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  // The file the picker answers with next.
  void nextFile(const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    panels.answers << file.fileName();
  }
  template <class W>
  W* part(QWidget& view, const char* name) {
    harness.settle();
    W* found = nullptr;
    for (W* candidate : view.findChildren<W*>(QString::fromLatin1(name))) {
      if (candidate->isVisibleTo(&view)) found = candidate;
    }
    return found;
  }
  void press(QWidget& view, const char* button) {
    auto* found = part<core::ui::PavButton>(view, button);
    ASSERT_NE(found, nullptr) << button;
    const QPointer<QWidget> still(&view);  // a button may close its screen
    QTest::mouseClick(found, Qt::LeftButton);
    harness.settle();
    if (still) waitForReadings(view);
  }
  // Lets the reading of a picked file, which runs on a worker thread, end.
  void waitForReadings(QWidget& view) {
    const auto reading = [&view] {
      QList<QWidget*> widgets = view.findChildren<QWidget*>();
      widgets << &view;
      for (QWidget* widget : widgets) {
        if (auto* screen = dynamic_cast<ImportScreen*>(widget); screen && screen->isReadingFile()) return true;
      }
      return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reading(); }, 10000)) << "a file still reading";
    harness.settle();
  }

  platform::device::RecordingFilePanels panels;
  platform::device::RecordingShareService share;
  platform::testing::FeatureHarness harness;
  QTemporaryDir folder;
  QString coach, player;
};

}  // namespace qv::importing::testing
