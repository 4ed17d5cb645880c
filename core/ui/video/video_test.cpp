/*
 * Tests the reaction picker, the tour steps, the aspect ratio and the video overlay. The overlay
 * runs on a fake player whose state lives in the test, so a test can finish initialisation or
 * change the size at a chosen moment by calling the stored callbacks. Coroutine results are
 * written to variables that the test reads after processing events.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/ui/base/pressable.h"
#include "core/ui/sheets/sheet_host.h"
#include "core/ui/video/emoji_reaction.h"
#include "core/ui/video/tour_step.h"
#include "core/ui/video/video_viewer_overlay.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

TEST(EmojiReactionTest, FirstCharacterOfTheWholeTextUnlessBlank) {
  // Each of these is two four-byte UTF-8 sequences that form one grapheme, so taking a single code
  // point would fail the cases below.
  const QString thumbsMedium = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
  const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xA6");
  const struct {
    QString text;
    std::optional<QString> expected;
  } cases[] = {
      {"", std::nullopt},    {"a", QString("a")},   {thumbsMedium + "great game", thumbsMedium},
      {flag + "!", flag},    {" ", std::nullopt},   {QString(" ") + thumbsMedium, std::nullopt},
      {"\tx", std::nullopt}, {"\nx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(emojiReactionFor(c.text), c.expected) << c.text.toStdString();
}

TEST(EmojiReactionTest, SheetClosesOnTheFirstNonBlankCharacter) {
  QWidget window;
  window.resize(1200, 800);
  window.show();
  // The outer optional tells whether the coroutine has finished, the inner one is its result; a
  // dismissed sheet would set the outer and leave the inner empty.
  auto outcome = std::make_shared<std::optional<std::optional<QString>>>();
  // Takes its data as parameters, not captures: parameters are kept in the coroutine frame, while
  // captures would be gone with the lambda object.
  auto keep = [](QWidget* context,
                 std::shared_ptr<std::optional<std::optional<QString>>> out) -> platform::async::Task<> {
    *out = co_await showEmojiReactionSheet(context);
  };
  platform::async::spawn(keep(&window, outcome), "emoji sheet");
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->presentation().placement, SheetPlacement::bottom);
  auto* input = host->findChild<QLineEdit*>("emoji_reaction_field");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->maxLength(), 32);
  input->setText(" a");
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome->has_value());
  // Replaces the whole text, so the blank is no longer first, and only the emoji comes back,
  // without " nice".
  input->setText(QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD nice"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(outcome->has_value());
  EXPECT_EQ(**outcome, QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"));
}

TEST(TourStepTest, AdvancesByOneAndFinishesOnTheLastStep) {
  EXPECT_EQ(nextOrgTourStep(0), 1);
  EXPECT_EQ(nextOrgTourStep(1), 2);
  EXPECT_EQ(nextOrgTourStep(2), std::nullopt);
}

TEST(VideoAspectTest, UnknownOrZeroSizesGiveOne) {
  EXPECT_DOUBLE_EQ(videoAspectRatio(false, {1920, 1080}), 1);
  EXPECT_DOUBLE_EQ(videoAspectRatio(true, {}), 1);
  EXPECT_DOUBLE_EQ(videoAspectRatio(true, {0, 1080}), 1);
  EXPECT_DOUBLE_EQ(videoAspectRatio(true, {1920, 0}), 1);
  EXPECT_DOUBLE_EQ(videoAspectRatio(true, {1920, 1080}), 1920.0 / 1080);
}

// Shared between a test and its fake player. It must outlive the player, which holds a reference
// and sets disposed in its destructor.
struct FakeState {
  std::function<void(bool)> done;
  std::function<void()> sizeChanged;
  QSize size{200, 100};
  bool initialized = false;
  bool playing = false;
  int plays = 0;
  bool disposed = false;
};

class FakePlayer final : public VideoPlayer {
 public:
  explicit FakePlayer(FakeState& state) : m_state(state) {}
  ~FakePlayer() override { m_state.disposed = true; }
  // Keeps the callback instead of calling it, which leaves the overlay waiting until the test
  // calls done itself.
  void initialize(std::function<void(bool)> done) override { m_state.done = std::move(done); }
  void play() override {
    ++m_state.plays;
    m_state.playing = true;
  }
  void pause() override { m_state.playing = false; }
  bool isInitialized() const override { return m_state.initialized; }
  bool isPlaying() const override { return m_state.playing; }
  QSize videoSize() const override { return m_state.size; }
  void onVideoSizeChanged(std::function<void()> changed) override { m_state.sizeChanged = std::move(changed); }
  // With no view, the overlay has nothing to place, so the tests check videoGeometry() instead.
  QWidget* view() override { return nullptr; }

 private:
  FakeState& m_state;
};

VideoPlayerFactory fakeFactory(FakeState& state) {
  return [&state](const QUrl&) { return std::make_unique<FakePlayer>(state); };
}

TEST(VideoViewerOverlayTest, SpinnerUntilInitialisedThenPlaysAndToggles) {
  FakeState state;
  VideoViewerOverlay overlay("https://example.test/clip.mp4", fakeFactory(state));
  overlay.resize(400, 400);
  EXPECT_TRUE(overlay.showsSpinner());
  EXPECT_FALSE(overlay.playPauseButton()->isVisibleTo(&overlay));
  // Set before done(), because the overlay reads isInitialized() inside that callback.
  state.initialized = true;
  state.done(true);
  EXPECT_FALSE(overlay.showsSpinner());
  EXPECT_EQ(state.plays, 1);
  // The fake size 200 by 100 has the ratio 2: in 400 by 400 it becomes 400 by 200, with 100 free
  // above and below.
  EXPECT_EQ(overlay.videoGeometry(), QRect(0, 100, 400, 200));
  EXPECT_TRUE(overlay.playPauseButton()->isVisibleTo(&overlay));
  // The first render read the player before playback began.
  EXPECT_EQ(overlay.playPauseIcon(), "play_circle_outline");
  // The toggle asks the player, not the icon, so this click pauses although the icon still shows
  // play.
  platform::testing::click(overlay.playPauseButton());  // playing: pauses
  EXPECT_FALSE(state.playing);
  EXPECT_EQ(overlay.playPauseIcon(), "play_circle_outline");
  platform::testing::click(overlay.playPauseButton());
  EXPECT_TRUE(state.playing);
  EXPECT_EQ(overlay.playPauseIcon(), "pause_circle_outline");
}

TEST(VideoViewerOverlayTest, AspectFollowsTheResolutionOnceKnown) {
  FakeState state;
  state.size = {};
  VideoViewerOverlay overlay("https://example.test/clip.mp4", fakeFactory(state));
  overlay.resize(400, 400);
  state.initialized = true;
  state.done(true);
  // An empty size falls back to the ratio 1, which fills the square overlay.
  EXPECT_EQ(overlay.videoGeometry(), QRect(0, 0, 400, 400));
  state.size = {1920, 1080};
  state.sizeChanged();
  // At 16:9 a width of 400 gives a height of 225; the top is (400 - 225) / 2 = 87.5, rounded to
  // 88.
  EXPECT_EQ(overlay.videoGeometry(), QRect(0, 88, 400, 225));
  // Only the shape follows; the button still shows the state of the last render.
  EXPECT_EQ(overlay.playPauseIcon(), "play_circle_outline");
}

TEST(VideoViewerOverlayTest, FailedOrLateInitialisationChangesNothing) {
  FakeState failed;
  {
    VideoViewerOverlay overlay("https://example.test/clip.mp4", fakeFactory(failed));
    failed.done(false);
    EXPECT_TRUE(overlay.showsSpinner());
    EXPECT_FALSE(overlay.playPauseButton()->isVisibleTo(&overlay));
  }
  FakeState late;
  auto* overlay = new VideoViewerOverlay("https://example.test/clip.mp4", fakeFactory(late));
  // Copies the callback, so that it can be called after the overlay and its player are gone.
  auto done = late.done;
  delete overlay;
  EXPECT_TRUE(late.disposed);
  late.initialized = true;
  // The overlay's guarded pointer is null by now, so even a successful result must not start
  // playback.
  done(true);
  EXPECT_EQ(late.plays, 0);
}

TEST(VideoViewerOverlayTest, CloseButtonClosesTheDialog) {
  QWidget window;
  window.resize(900, 700);
  window.show();
  FakeState state;
  bool closed = false;
  // The state and the flag are reference parameters, so both must live until the coroutine ends.
  auto watch = [](QWidget* context, FakeState& s, bool& flag) -> platform::async::Task<> {
    QString address = QStringLiteral("https://example.test/clip.mp4");
    VideoPlayerFactory factory = fakeFactory(s);
    co_await showVideoViewerDialog(context, std::move(address), std::move(factory));
    flag = true;
  };
  platform::async::spawn(watch(&window, state, closed), "video dialog");
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->presentation().barrier, QColor(0, 0, 0, 0xDD));
  platform::testing::click(host->findChild<VideoViewerOverlay*>()->closeButton());
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed);
  // Runs the pending deletions, so that the overlay is destroyed and its player with it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(state.disposed);
}

}  // namespace
}  // namespace qv::core::ui
