/*
 * Tests DesktopShareService with panels that answer from a queue and a clipboard held in memory.
 * Files are really written, into a temporary directory, so the tests can check the bytes on disk
 * as well as the recorded requests.
 */
#include "platform/device/share_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/device/device_error.h"
#include "platform/device/testing/recording_clipboard.h"
#include "platform/device/testing/recording_file_panels.h"

namespace qv::platform::device {
namespace {

using async::waitFor;

class ShareServiceTest : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
  RecordingFilePanels m_panels;
  RecordingClipboard m_clipboard;
  // Holds references to the panels and the clipboard, so it is declared after them and destroyed
  // before them.
  DesktopShareService m_share{m_panels, m_clipboard};
};

TEST_F(ShareServiceTest, AFileIsSavedWhereTheUserChose) {
  const QString target = m_dir.filePath("lineup.pdf");
  m_panels.answers = {target};
  EXPECT_EQ(waitFor(m_share.shareFile("%PDF-1.7 bytes", "Lineup vs Hawks.pdf", "application/pdf")),
            ShareResult::shared);

  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "%PDF-1.7 bytes");
  ASSERT_EQ(m_panels.requests.size(), 1u);
  EXPECT_TRUE(m_panels.requests[0].save);
  EXPECT_EQ(m_panels.requests[0].suggestedName, "Lineup vs Hawks.pdf");
  ASSERT_EQ(m_panels.requests[0].filters.size(), 1);
  // The content type is a known one, so the extensions come from the MIME database and not from
  // the file name.
  EXPECT_TRUE(m_panels.requests[0].filters[0].extensions.contains("pdf"));
}

TEST_F(ShareServiceTest, ACancelledPanelIsDismissedAndAnUnwritablePlaceFails) {
  // No answer is queued, which the panels treat as a cancel.
  EXPECT_EQ(waitFor(m_share.shareFile("x", "standings.csv", "text/csv")), ShareResult::dismissed);

  // QSaveFile does not create missing folders, so opening the file fails here.
  m_panels.answers = {m_dir.filePath("missing-folder/standings.csv")};
  try {
    waitFor(m_share.shareFile("x", "standings.csv", "text/csv"));
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "write-failed");
  }
}

TEST_F(ShareServiceTest, ATextGoesToTheClipboardAndAnEmptyTextIsRefused) {
  EXPECT_EQ(waitFor(m_share.shareText("Join the Hawks: https://app.quorvale.app/join?code=K7", "Join")),
            ShareResult::copied);
  EXPECT_EQ(m_clipboard.text(), "Join the Hawks: https://app.quorvale.app/join?code=K7");
  try {
    waitFor(m_share.shareText(""));
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "invalid-argument");
  }
  // Still one write: the refused empty text did not reach the clipboard.
  EXPECT_EQ(m_clipboard.writes, 1);
}

}  // namespace
}  // namespace qv::platform::device
