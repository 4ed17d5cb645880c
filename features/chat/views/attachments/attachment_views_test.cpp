// The attachment views on their own: tiles following this device's
// uploads, the strip's layout, opening files, the "Add to chat" sheet and
// the photo viewer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/chat/state/attachment_pickers.h"
#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/state/chat_attachment_uploads.h"
#include "features/chat/views/attachments/attachment_pick_flow.h"
#include "features/chat/views/attachments/attachment_source_sheet.h"
#include "features/chat/views/attachments/attachment_tile.h"
#include "features/chat/views/attachments/image_viewer_dialog.h"
#include "features/chat/views/attachments/message_attachments_strip.h"
#include "platform/device/testing/recording_url_launcher.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/input/real_input.h"

namespace qv::chat {
namespace {

using Tap = AttachmentTileState::Tap;

// Stands for the file store's origin in the fixture's tests; an address has to resolve to it
// before a tile opens it.
const QUrl kStore("https://files.quorvale.test");

// Records what was asked; the user always cancels.
class CancelledPicks final : public AttachmentPickers {
 public:
  // The choice is recorded before the empty result goes back, so a test can tell a pick that was
  // asked for and cancelled from one that never happened.
  platform::async::Task<std::optional<QString>> pick(AttachmentChoice choice) override {
    asked.push_back(choice);
    co_return std::nullopt;
  }
  std::vector<AttachmentChoice> asked;
};

// Size and file name keep their defaults, which is why a file built here is titled "File" until a
// test sets a name.
MessageAttachment attachment(QString id, AttachmentType type, AttachmentStatus status,
                             std::optional<QString> url = std::nullopt) {
  return MessageAttachment{.id = std::move(id), .type = type, .url = std::move(url), .status = status};
}

class AttachmentViewsTest : public ::testing::Test {
 protected:
  // The overrides put the recording launcher, a fixed origin and the cancelling pickers in place
  // before any widget is built, so no test here opens a real file picker or another program.
  AttachmentViewsTest()
      : harness({.overrides = {accounts::urlLauncherProvider.overrideWithValue(&launcher),
                               chatUploadOriginProvider.overrideWithValue(kStore),
                               chatAttachmentPickersProvider.overrideWithValue(&pickers)}}) {
    harness.root().resize(900, 700);
    harness.root().show();
  }

  // The parent has to be set before settle, which lets the widget build within the harness. The
  // harness root owns the widget from then on, so tests never delete it.
  template <class W>
  W* place(W* widget) {
    widget->setParent(&harness.root());
    widget->show();
    harness.settle();
    return widget;
  }
  std::shared_ptr<ChatAttachmentUploads> uploads() const {
    return harness.container().read(chatAttachmentUploadsProvider.notifier());
  }
  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }

  // The launcher and the pickers are declared before the harness because its overrides hold their
  // addresses: members are built in this order and destroyed in reverse, so both outlive it.
  platform::device::RecordingUrlLauncher launcher;
  CancelledPicks pickers;
  platform::testing::FeatureHarness harness;
};

TEST_F(AttachmentViewsTest, ATileFollowsThisDevicesUploadAndRetriesIt) {
  int runs = 0;
  // Registering only stores the function; it first runs when the tile's retry asks for it, which
  // is why runs is checked for exactly 1 after the click.
  uploads()->registerUpload("a1", [&runs]() -> platform::async::Task<> {
    ++runs;
    co_return;
  });
  AttachmentFace* face =
      place(new AttachmentTile(attachment("a1", AttachmentType::video, AttachmentStatus::uploading)))->face();
  EXPECT_TRUE(face->isSpinning()) << "progress 0 spins";
  EXPECT_EQ(face->state().line, "Uploading\u2026");
  EXPECT_EQ(face->size(), QSize(220, 220));

  // 4 of 10 gives the 0.4 expected below. With a value to show, the ring stops turning and becomes
  // an arc.
  uploads()->progress("a1", 4, 10);
  harness.settle();
  EXPECT_FALSE(face->isSpinning());
  EXPECT_EQ(face->state().progress, 0.4);

  // The attachment itself still says uploading, so the retry shown next can come only from this
  // device's entry in the uploads map.
  uploads()->markFailed("a1");
  harness.settle();
  EXPECT_EQ(face->state().tap, Tap::retry);
  EXPECT_EQ(face->toolTip(), "Retry upload");
  platform::testing::click(face);
  harness.settle();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(uploads()->state().isEmpty()) << "a retry that lands removes the entry";
  EXPECT_EQ(face->state().line, "Uploading\u2026") << "the stored status until the backend's write arrives";
}

// A picture shown before the server named its file store's origin (the
// app guesses the server's host until then) loads once the origin arrives.
TEST(AttachmentTileOriginTest, APictureShownBeforeTheStoresOriginArrivesLoadsOnceItDoes) {
  // Declared before the harness, whose override keeps a reference to it and must not outlive it.
  platform::async::StreamController<QUrl> origins;
  platform::testing::FeatureHarness harness(
      {.overrides = {core::fileStoreOriginProvider.overrideWith([&origins](platform::state::Ref&) {
         return platform::async::Stream<QUrl>([&origins](platform::async::Sink<QUrl> sink) {
           // Each listener gets the guessed host at once and then whatever the test adds to
           // origins, which plays the server naming its store late.
           sink.add(QUrl("http://guess.quorvale.test"));
           return origins.stream().listen([sink](const QUrl& origin) { sink.add(origin); });
         });
       })}});
  harness.root().resize(600, 500);
  harness.root().show();
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buffer(&png);
  image.save(&buffer, "PNG");
  // The picture goes into the app's own local backend, so once the origin is right the tile loads
  // it from a real file server.
  backend::BackendServices& services = core::BackendApp::defaultApp().backend().services();
  const QString stored = backend::files::FileServer::fileReference(services.files.store(png, "image/png"));
  auto* tile = new AttachmentTile(attachment("p1", AttachmentType::image, AttachmentStatus::ready, stored));
  tile->setParent(&harness.root());
  tile->show();
  harness.settle();
  EXPECT_FALSE(tile->face()->hasPicture()) << "not loaded from a guess";

  // Nothing touches the tile here: the new origin alone must make it render again and ask for the
  // picture at the new address. The load is asynchronous, hence the wait of up to 10 seconds.
  origins.add(services.fileServer.baseUrl());
  EXPECT_TRUE(QTest::qWaitFor([&] { return tile->face()->hasPicture(); }, 10000));
}

// The uploads map has no entry for this id, so there is nothing to run again: the click must
// neither create an entry nor open anything.
TEST_F(AttachmentViewsTest, AFailedFileThisDeviceDidNotUploadReadsTapToRetryAndTapsToNothing) {
  AttachmentFace* face =
      place(new AttachmentTile(attachment("f1", AttachmentType::file, AttachmentStatus::failed)))->face();
  EXPECT_EQ(face->state().line, "Tap to retry");
  EXPECT_EQ(face->state().title, "File");
  platform::testing::click(face);
  harness.settle();
  EXPECT_TRUE(uploads()->state().isEmpty());
  EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(AttachmentViewsTest, AReadyFileOpensWithTheSystemOnlyFromTheFileStore) {
  MessageAttachment rota =
      attachment("f1", AttachmentType::file, AttachmentStatus::ready, kStore.toString() + "/files/f1");
  // One byte short of 1024 * 1024, so 1023.999 KB: the line must round to 1024 KB.
  rota.sizeBytes = 1'048'575;
  rota.fileName = "Rota.pdf";
  MessageAttachment elsewhere = rota;
  elsewhere.url = "https://elsewhere.test/files/f1";

  AttachmentFace* stored = place(new AttachmentTile(rota))->face();
  EXPECT_EQ(stored->state().line, "1024 KB");
  platform::testing::click(stored);
  platform::testing::click(place(new AttachmentTile(elsewhere))->face());
  harness.settle();
  // Both tiles were clicked, and the single entry shows that the one on the other host opened
  // nothing.
  EXPECT_EQ(launcher.opened, (std::vector<QUrl>{QUrl(*rota.url)}));
}

// A file is kept by its path on the store and opens at the store's address
// of this run, also one an earlier run kept with its own port.
TEST_F(AttachmentViewsTest, AKeptFileOpensAtTheStoresAddressOfThisRun) {
  MessageAttachment kept = attachment("f2", AttachmentType::file, AttachmentStatus::ready, "/files/f2");
  kept.fileName = "Rota.pdf";
  MessageAttachment earlier = kept;
  // Same kind of file path, but on a local address and port that are not this run's store; the
  // path must be kept and the origin replaced.
  earlier.url = "http://127.0.0.1:1/files/f3";
  place(new AttachmentTile(kept))->face()->activate();
  place(new AttachmentTile(earlier))->face()->activate();
  harness.settle();
  EXPECT_EQ(launcher.opened,
            (std::vector<QUrl>{QUrl(kStore.toString() + "/files/f2"), QUrl(kStore.toString() + "/files/f3")}));
}

TEST_F(AttachmentViewsTest, TheStripTakesNoSpaceWithoutAttachmentsAndEndsMyLinesAtTheRight) {
  auto* none = place(new MessageAttachmentsStrip({}, true));
  EXPECT_EQ(none->size(), QSize(0, 0));
  EXPECT_TRUE(none->tiles().isEmpty());

  const QList<MessageAttachment> two{attachment("a", AttachmentType::image, AttachmentStatus::uploading),
                                     attachment("b", AttachmentType::file, AttachmentStatus::uploading)};
  for (const bool mine : {true, false}) {
    auto* strip = place(new MessageAttachmentsStrip(two, mine));
    // 600 is wider than the 2 * 220 + 8 = 448 the tiles need, so left and right alignment give
    // different positions.
    strip->setGeometry(0, 0, 600, strip->heightForWidth(600));
    harness.settle();
    ASSERT_EQ(strip->tiles().size(), 2);
    ASSERT_GT(strip->width(), 2 * 220 + 8);
    const QRect first = strip->tiles()[0]->geometry();
    const QRect second = strip->tiles()[1]->geometry();
    // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1. For my own
    // message the tiles span 152 to 371 and 380 to 599, and 380 - 371 - 1 = 8.
    EXPECT_EQ(second.left() - first.right() - 1, 8);
    EXPECT_EQ(mine ? second.right() : first.left(), mine ? strip->width() - 1 : 0);
  }
}

TEST_F(AttachmentViewsTest, DismissingTheSheetPicksNothingAndAnOptionPicksItsChoice) {
  const MessageThread thread = MessageThread::ofTeam("t1");
  // Spawned, not awaited: the flow stays suspended on the open sheet while the test goes on and
  // works the sheet.
  platform::async::spawn(pickAndSendAttachment(platform::state::FlowAnchor(&harness.root()), thread, "Ada"), "pick");
  harness.settle();
  ASSERT_NE(sheet(), nullptr);
  const QList<AttachmentSourceOption*> options = sheet()->findChildren<AttachmentSourceOption*>();
  QStringList labels;
  for (AttachmentSourceOption* option : options) labels << option->label();
  EXPECT_EQ(labels, (QStringList{"Take Photo", "Record Video", "Choose from Library", "Choose File"}));
  // Closing from within the sheet ends it without a choice, so the flow must finish before it
  // reaches the pickers.
  core::ui::closeNearestSheet(options.front());
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_TRUE(pickers.asked.empty());

  platform::async::spawn(pickAndSendAttachment(platform::state::FlowAnchor(&harness.root()), thread, "Ada"), "pick");
  harness.settle();
  ASSERT_NE(sheet(), nullptr);
  // The last option in the order checked above is "Choose File", so exactly that choice must
  // arrive at the pickers.
  platform::testing::click(sheet()->findChildren<AttachmentSourceOption*>().back());
  harness.settle();
  EXPECT_EQ(pickers.asked, (std::vector{AttachmentChoice::chooseFile}));
}

TEST_F(AttachmentViewsTest, ThePhotoViewerFitsThePhotoAndZoomsAboutThePointerWithinItsBounds) {
  QImage wide(400, 200, QImage::Format_RGB32);
  wide.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  wide.save(&buffer, "PNG");
  // A data address carries the photo in itself, so the viewer needs no server; loading still takes
  // a moment and is waited for.
  auto* viewer = place(new ImageViewerDialog("data:image/png;base64," + QString::fromLatin1(png.toBase64())));
  viewer->resize(800, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->hasImage(); }, 5000));
  // 400 x 200 grows by 2 to fill the width of 800, which leaves 200 free above and below.
  EXPECT_EQ(viewer->imageGeometry(), QRectF(0, 200, 800, 400)) << "contained and centred";

  viewer->zoomAbout(QPointF(0, 400), 2);
  EXPECT_EQ(viewer->imageGeometry(), QRectF(0, 0, 1600, 800)) << "the left edge stays under the pointer";
  // 2 * 100 is cut to the limit of 5.
  viewer->zoomAbout(QPointF(400, 400), 100);
  EXPECT_EQ(viewer->zoom(), 5);
  // 5 * 0.01 is raised to 1, where the photo has no room to pan, so the earlier shift must be gone
  // too.
  viewer->zoomAbout(QPointF(400, 400), 0.01);
  EXPECT_EQ(viewer->imageGeometry(), QRectF(0, 200, 800, 400));
}

}  // namespace
}  // namespace qv::chat
