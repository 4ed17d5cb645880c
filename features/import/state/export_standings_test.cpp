// Saving the standings a page shows, and what a failed save says.
#include "features/import/state/export_standings.h"

#include <gtest/gtest.h>

#include "core/errors/snackbar_messenger.h"
#include "features/import/state/import_device_providers.h"
#include "platform/device/testing/recording_share_service.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::importing {
namespace {

// Stands in for a device whose file saves fail, so that the catch branch of exportStandingsCsv
// runs.
class RefusingShareService final : public platform::device::ShareService {
 public:
  platform::async::Task<platform::device::ShareResult> shareFile(QByteArray, QString, QString) override {
    throw std::runtime_error("disk full");
    // Not reached, but a co_return in the body is what makes this function a coroutine, so the
    // throw belongs to the task and not to a plain call.
    co_return platform::device::ShareResult::shared;
  }
  platform::async::Task<platform::device::ShareResult> shareText(QString, QString) override {
    co_return platform::device::ShareResult::shared;
  }
};

const leagues::Standings kTable{{.teamId = "a", .name = "Otters", .wins = 1}};

TEST(ExportStandingsTest, SavesTheStandingsAsCsvAndACancelledSaveSaysNothing) {
  platform::device::RecordingShareService saved;
  platform::testing::FeatureHarness harness({.overrides = {importShareServiceProvider.overrideWithValue(&saved)}});
  auto* messenger = new core::SnackbarMessenger(&harness.root());
  auto* page = new QWidget(&harness.root());
  // Showing the root shows the page too, as it was already a child by then, so a reported failure
  // would not be held back by the visibility check.
  harness.root().show();
  harness.await(exportStandingsCsv(page, harness.container(), kTable));
  ASSERT_EQ(saved.files.size(), 1u);
  EXPECT_EQ(saved.files[0].fileName, "standings.csv");
  EXPECT_EQ(saved.files[0].contentType, "text/csv");
  // The one win gives 2 points, the fields left unset in kTable come out as 0, and the team name
  // is quoted while the numbers are not.
  EXPECT_EQ(saved.files[0].bytes, "Rank,Team,W,L,T,Points,GF,GA,GD\n1,\"Otters\",1,0,0,2,0,0,0\n");
  saved.result = platform::device::ShareResult::dismissed;
  harness.await(exportStandingsCsv(page, harness.container(), kTable));
  EXPECT_FALSE(messenger->current()) << "a cancelled save is no failure";
}

TEST(ExportStandingsTest, AFailedSaveIsReportedOnlyWhileThePageShows) {
  RefusingShareService refusing;
  platform::testing::FeatureHarness harness({.overrides = {importShareServiceProvider.overrideWithValue(&refusing)}});
  auto* messenger = new core::SnackbarMessenger(&harness.root());
  harness.root().show();
  QPointer<QWidget> gone(new QWidget(&harness.root()));
  // Deleting the widget clears the QPointer, so the export still runs and fails but returns before
  // it reports anything.
  delete gone.data();
  harness.await(exportStandingsCsv(gone, harness.container(), kTable));
  EXPECT_FALSE(messenger->current()) << "the page is gone: nothing to say";

  auto* page = new QWidget(&harness.root());
  // A child added to a parent that is already visible stays hidden until it is shown itself, and
  // without this the failure would go unreported.
  page->show();
  harness.await(exportStandingsCsv(page, harness.container(), kTable));
  ASSERT_TRUE(messenger->current());
  EXPECT_EQ(messenger->current()->text, "Couldn't export standings. Try again.");
}

}  // namespace
}  // namespace qv::importing
