/*
 * Exercises picking and uploading a photo from an avatar's badge and from the upload button, then
 * how an initials avatar shows a loaded or missing photo. The upload tests share a fixture that
 * installs a scripted picker and records snackbars, crash reports and log entries, while a signal
 * gate lets a test decide when a pending upload finishes. The order is to start the upload, open
 * the gate where one is used, and run the event loop before reading the result. The photo tests go
 * through the process-wide photo cache and wait for its signals.
 */
#include "core/ui/avatars/editable_avatar.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/errors/snackbar_messenger.h"
#include "core/log/app_logger.h"
#include "core/services/service_providers.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/avatars/gallery_image.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/avatars/photo_upload_button.h"
#include "core/ui/base/pressable.h"
#include "core/ui/controls/pav_button.h"
#include "platform/crash/crash_reporter.h"
#include "platform/crash/testing/recording_crash_sink.h"
#include "platform/device/device_error.h"
#include "platform/state/consumer_widget.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

using platform::async::Task;
using platform::device::PickedImage;

class Gate : public QObject {
  Q_OBJECT
 signals:
  void opened();
};

// Fails the first pick when told to, otherwise answers like the recording picker.
class ScriptedPicker final : public platform::device::ImagePicker {
 public:
  // The coroutine never suspends, so a pick has its answer without a turn of the event loop. The
  // count and the options are stored before the throw, so a failing pick is recorded too.
  Task<std::optional<PickedImage>> pickImage(platform::device::ImagePickOptions options) override {
    ++picks;
    last = options;
    if (fail) throw platform::device::DeviceError("invalid-image", "not an image");
    co_return next;
  }
  std::optional<PickedImage> next = PickedImage{"/tmp/photo.jpg", "jpeg", {10, 10}};
  bool fail = false;
  int picks = 0;
  platform::device::ImagePickOptions last;
};

class AvatarUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setGalleryImagePicker(&picker);
    window.resize(600, 400);
    platform::state::provideContainer(&window, container);
  }
  // The override points into this fixture, so it must be cleared before the picker member is
  // destroyed.
  void TearDown() override { setGalleryImagePicker(nullptr); }

  // Stands in for a slow upload: it stays suspended until the gate's signal, then returns or
  // throws. A signal emitted before the wait begins is lost, so the upload must have started by
  // the time a test opens the gate.
  static Task<> waitForGate(Gate* gate, bool fail) {
    co_await qCoro(gate, &Gate::opened);
    if (fail) throw std::runtime_error("storage refused");
  }

  ScriptedPicker picker;
  std::shared_ptr<platform::crash::RecordingCrashSink> crashes =
      std::make_shared<platform::crash::RecordingCrashSink>();
  // Members are destroyed in reverse order, and the container below holds this reporter's address,
  // so the reporter has to be declared before it.
  platform::crash::CrashReporter crash{crashes};
  platform::state::Container container{{firebaseCrashlyticsProvider.overrideWithValue(&crash)}};
  QWidget window;
  SnackbarMessenger messenger{&window};
  std::vector<LogEntry> log;
  // Declared after the vector its listener appends to, so the subscription is destroyed first.
  platform::async::Subscription logging =
      AppLogger::instance().entries().listen([this](const LogEntry& entry) { log.push_back(entry); });
};

TEST_F(AvatarUploadTest, OverlayWhileUploadingAndBadgeInert) {
  Gate gate;
  int uploads = 0;
  auto* avatar = new EditableAvatar(
      "Rovers", {}, Qt::blue,
      [&](PickedImage picked) {
        ++uploads;
        EXPECT_EQ(picked.path, "/tmp/photo.jpg");
        return waitForGate(&gate, false);
      },
      &window);
  platform::testing::click(avatar->badge());
  // Runs the events the click left queued, so the state read next is that of an upload waiting at
  // the gate.
  QCoreApplication::processEvents();
  EXPECT_TRUE(avatar->isUploading());
  EXPECT_EQ(picker.last.maxSize, QSize(1024, 1024));
  EXPECT_EQ(picker.last.quality, 85);
  platform::testing::click(avatar->badge());  // ignored while the first runs
  EXPECT_EQ(picker.picks, 1);
  emit gate.opened();
  QCoreApplication::processEvents();
  EXPECT_FALSE(avatar->isUploading());
  EXPECT_EQ(uploads, 1);
  EXPECT_FALSE(messenger.current());
}

TEST_F(AvatarUploadTest, FailuresOfPickOrUploadGoThroughTheErrorPath) {
  // Both rounds must end alike: one snackbar, one crash record, one error log entry and an idle
  // avatar. In the first round the picker throws, so the callback is not reached and opening the
  // gate wakes nobody.
  for (bool pickFails : {true, false}) {
    SCOPED_TRACE(pickFails ? "pick fails" : "upload fails");
    picker.fail = pickFails;
    // The fixture lives through both rounds, and each round expects exactly one record and one log
    // entry of its own.
    crashes->records.clear();
    log.clear();
    Gate gate;
    auto* avatar = new EditableAvatar(
        "Rovers", {}, Qt::blue, [&](PickedImage) { return waitForGate(&gate, true); }, &window);
    avatar->startUpload();
    emit gate.opened();
    QCoreApplication::processEvents();
    ASSERT_TRUE(messenger.current());
    EXPECT_EQ(messenger.current()->text, "Couldn't upload that photo");
    EXPECT_EQ(messenger.current()->type, SnackBarType::error);
    ASSERT_EQ(crashes->records.size(), 1u);
    EXPECT_EQ(crashes->records[0].reason, "Couldn't upload that photo");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, LogLevel::error);
    EXPECT_FALSE(avatar->isUploading());
    delete avatar;
  }
}

TEST_F(AvatarUploadTest, CancelledPickChangesNothing) {
  // An empty optional is how the picker reports that the user cancelled.
  picker.next.reset();
  int uploads = 0;
  // This avatar and the button below are locals with a parent. They are destroyed before the
  // fixture's window and leave its child list then, so the window does not delete them again.
  EditableAvatar avatar(
      "Rovers", {}, Qt::blue,
      [&](PickedImage) -> Task<> {
        ++uploads;
        co_return;
      },
      &window);
  int failures = 0;
  PhotoUploadButton button(
      [&](PickedImage) -> Task<> {
        ++uploads;
        co_return;
      },
      [&](std::exception_ptr) { ++failures; }, &window);
  avatar.startUpload();
  button.startUpload();
  QCoreApplication::processEvents();
  // One pick for each view shows that both did ask the picker, so the zero uploads below come from
  // the cancelled pick and not from a start that was ignored.
  EXPECT_EQ(picker.picks, 2);
  EXPECT_EQ(uploads, 0);
  EXPECT_FALSE(avatar.isUploading());
  EXPECT_EQ(button.button()->label(), "Upload photo");
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(messenger.current());
}

TEST_F(AvatarUploadTest, UploadButtonIsInactiveWhileBusyAndHandsFailuresToTheCaller) {
  std::vector<QString> failures;
  // An exception_ptr cannot be read directly; rethrowing it is the way to get at the message.
  auto onFailure = [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      failures.push_back(QString::fromUtf8(e.what()));
    }
  };
  Gate gate;
  PhotoUploadButton button([&](PickedImage) { return waitForGate(&gate, true); }, onFailure, &window);
  button.startUpload();
  QCoreApplication::processEvents();
  EXPECT_EQ(button.button()->label(), "Uploading…");
  EXPECT_FALSE(button.button()->hasAction());
  // The waiting upload now throws "storage refused". The flow catches it, sets the button idle and
  // then calls onFailure.
  emit gate.opened();
  QCoreApplication::processEvents();
  EXPECT_EQ(button.button()->label(), "Upload photo");
  EXPECT_TRUE(button.button()->hasAction());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "storage refused");

  // This second start also shows that the first failure cleared the busy flag: otherwise
  // startUpload would return early and the failure count would stay at 1. The pick fails before
  // the button turns busy, yet reaches the same handler.
  picker.fail = true;
  button.startUpload();
  QCoreApplication::processEvents();
  EXPECT_EQ(button.button()->label(), "Upload photo");
  EXPECT_TRUE(button.button()->hasAction());
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_TRUE(failures[1].contains("not an image"));
  EXPECT_FALSE(messenger.current());  // the caller reports
}

TEST(InitialsAvatarTest, PhotoIsCoverCroppedAndClipped) {
  QTemporaryDir dir;
  QImage wide(200, 100, QImage::Format_RGB32);
  wide.fill(Qt::red);
  // Covering a 40 x 40 square scales the 200 x 100 image by 0.4, which leaves a 100 x 100 source
  // starting at x = 50. The blue columns 0 to 49 are thus just what the crop removes on the left.
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 100; ++y) wide.setPixel(x, y, qRgb(0, 0, 255));  // cut off by the crop
  const QString path = QDir(dir.path()).filePath("wide.png");
  ASSERT_TRUE(wide.save(path));
  const QString url = QUrl::fromLocalFile(path).toString();

  InitialsAvatar avatar("Ada Lovelace", {.size = 40, .photoUrl = url});
  EXPECT_FALSE(avatar.showsPhoto());
  QSignalSpy loaded(&AvatarPhotoCache::instance(), &AvatarPhotoCache::loaded);
  // The wait runs the event loop until the cache announces the image; the avatar's own connection
  // to the same signal takes the photo.
  ASSERT_TRUE(loaded.wait(2000));
  EXPECT_TRUE(avatar.showsPhoto());
  avatar.resize(40, 40);
  QImage shown(40, 40, QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, which would otherwise fill the corners
  // that must stay transparent.
  avatar.render(&shown, {}, {}, QWidget::DrawChildren);
  // Without the crop, x = 3 of 40 would show about column 15 of the source, which is blue.
  EXPECT_EQ(QColor(shown.pixel(3, 20)), QColor(Qt::red));
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);  // outside the rounded corner
  EXPECT_EQ(coverSourceRect({200, 100}, {40, 40}), QRectF(50, 0, 100, 100));

  InitialsAvatar again("Ada Lovelace", {.size = 40, .photoUrl = url});
  // The constructor looks in the cache before it requests anything, so no event loop turn is
  // needed here.
  EXPECT_TRUE(again.showsPhoto());  // from the cache, at once
}

TEST(InitialsAvatarTest, WithoutPhotoShowsInitialsOnTheNameColour) {
  InitialsAvatar avatar("ada lovelace", {.size = 50});
  EXPECT_EQ(avatar.initials(), "AL");
  EXPECT_EQ(avatar.background(), accentFor("ada lovelace"));
  // No radius was given, so it is derived from the size: 0.29 x 50 = 14.5.
  EXPECT_DOUBLE_EQ(avatar.radius(), 14.5);
  InitialsAvatar broken("Ada", {.size = 50, .photoUrl = "file:///nowhere/missing.png"});
  QSignalSpy failed(&AvatarPhotoCache::instance(), &AvatarPhotoCache::failed);
  ASSERT_TRUE(failed.wait(2000));
  // A failed load leaves the photo null, which keeps the initials on show.
  EXPECT_FALSE(broken.showsPhoto());
}

}  // namespace
}  // namespace qv::core::ui

#include "editable_avatar_test.moc"
