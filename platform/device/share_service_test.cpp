#include "platform/device/share_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/device/clipboard.h"
#include "platform/device/device_error.h"
#include "platform/device/file_panels.h"

namespace qv::platform::device {
namespace {

using async::waitFor;

class ShareServiceTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  RecordingFilePanels panels_;
  RecordingClipboard clipboard_;
  DesktopShareService share_{panels_, clipboard_};
};

TEST_F(ShareServiceTest, AFileIsSavedWhereTheUserChose) {
  const QString target = dir_.filePath("lineup.pdf");
  panels_.answers = {target};
  EXPECT_EQ(waitFor(share_.shareFile("%PDF-1.7 bytes", "Lineup vs Hawks.pdf", "application/pdf")), ShareResult::shared);

  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "%PDF-1.7 bytes");
  ASSERT_EQ(panels_.requests.size(), 1u);
  EXPECT_TRUE(panels_.requests[0].save);
  EXPECT_EQ(panels_.requests[0].suggestedName, "Lineup vs Hawks.pdf");
  ASSERT_EQ(panels_.requests[0].filters.size(), 1);
  EXPECT_TRUE(panels_.requests[0].filters[0].extensions.contains("pdf"));
}

TEST_F(ShareServiceTest, ACancelledPanelIsDismissedAndAnUnwritablePlaceFails) {
  EXPECT_EQ(waitFor(share_.shareFile("x", "standings.csv", "text/csv")), ShareResult::dismissed);

  panels_.answers = {dir_.filePath("missing-folder/standings.csv")};
  try {
    waitFor(share_.shareFile("x", "standings.csv", "text/csv"));
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "write-failed");
  }
}

TEST_F(ShareServiceTest, ATextGoesToTheClipboardAndAnEmptyTextIsRefused) {
  EXPECT_EQ(waitFor(share_.shareText("Join the Hawks: https://app.quorvale.app/join?code=K7", "Join")), ShareResult::shared);
  EXPECT_EQ(clipboard_.text(), "Join the Hawks: https://app.quorvale.app/join?code=K7");
  try {
    waitFor(share_.shareText(""));
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "invalid-argument");
  }
  EXPECT_EQ(clipboard_.writes, 1);
}

}  // namespace
}  // namespace qv::platform::device
