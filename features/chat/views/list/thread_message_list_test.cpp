// A thread's message list and typing row on a page: paging, blocked
// senders, the earlier-message view and who is typing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "core/backend/backend_app.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/lists/pav_list_view.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/chat/state/chat_attachment_controller.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/views/attachments/attachment_tile.h"
#include "features/chat/views/attachments/message_attachments_strip.h"
#include "features/chat/views/list/earlier_message_banner.h"
#include "features/chat/views/list/seen_by_sheet.h"
#include "features/chat/views/list/thread_message_list.h"
#include "features/chat/views/list/typing_indicator.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "platform/device/testing/recording_url_launcher.h"
#include "platform/testing/input/real_input.h"

namespace qv::chat::testing {
namespace {

// Seeding is left to the test, before or after open(), so each test picks what the list finds when
// it starts. The list and the typing row share one ThreadViewState, which is how a test steers
// them: it calls the state or writes to the backend, lets the harness settle, then reads what the
// widgets report.
class ThreadListTest : public ChatScreenFixture {
 protected:
  ThreadListTest() : ChatScreenFixture(false) {}

  // The state, the list and the typing row are children of page(), so Qt deletes them with it and
  // the raw pointers below last as long as the page does. The inputs go in before the settle, so
  // the first answer of the query has arrived when this returns.
  void open(QStringList blocked = {}) {
    showPage([] { return new QWidget; });
    state = new ThreadViewState(page(), team);
    list = new ThreadMessageList(*state, page());
    typing = new TypingIndicator(*state, page());
    auto* column = new QVBoxLayout(page());
    column->addWidget(list, 1);
    column->addWidget(typing);
    list->setInputs({.thread = team, .uid = currentUid(), .blockedUids = blocked}, 0, nullptr,
                    QStringLiteral("No messages yet"), QStringLiteral("Say hello."));
    typing->setUid(currentUid());
    harness.settle();
  }
  // Message i has i as its text and its place in time, so a text tells where a message belongs:
  // numbered(31) runs from "0", the oldest, to "30", the newest. Odd ones come from bob and even
  // ones from cy, which leaves the signed-in user out.
  std::vector<Message> numbered(int count) {
    std::vector<Message> messages;
    for (int i = 0; i < count; ++i) messages.push_back(messageBy(i % 2 ? "bob" : "cy", QString::number(i), i));
    return messages;
  }
  QStringList shownTexts() const {
    QStringList texts;
    for (const Message& message : list->shownMessages()) texts << message.text;
    return texts;
  }
  // The document is keyed by the person's uid, so a second call for the same name replaces that
  // status instead of adding one. secondsAgo sets updatedAt back from the seed's clock, which is
  // how a test makes a status stale.
  void typingAs(const char* name, int secondsAgo = 0) {
    harness.await(harness.trusted()
                      .collection(team.typingPath())
                      .doc(uid(name))
                      .set(core::toData(TypingStatus{.uid = uid(name),
                                                     .displayName = QString::fromLatin1(name),
                                                     .updatedAt = seed.now().addSeconds(-secondsAgo)})));
    harness.settle();
  }
  // Deletes the document typingAs() wrote, found by the same uid.
  void stopTyping(const char* name) {
    harness.await(harness.trusted().collection(team.typingPath()).doc(uid(name)).deleteDocument());
    harness.settle();
  }

  const MessageThread team = MessageThread::ofTeam("t1");
  ThreadViewState* state = nullptr;
  ThreadMessageList* list = nullptr;
  TypingIndicator* typing = nullptr;
};

// 31 is one more than a page, the smallest count that leaves something to load. The first page
// drops the oldest message, so the list starts at "1" and ends at "30".
TEST_F(ThreadListTest, ThirtyOneMessagesShowThirtyUntilTheReaderScrollsToTheTop) {
  seedMessages(team, numbered(31));
  open();
  ASSERT_EQ(list->shownState(), "messages");
  ASSERT_EQ(list->shownMessages().size(), size_t(ThreadMessageList::kPageSize));
  EXPECT_EQ(list->shownMessages().front().text, "1");
  EXPECT_EQ(list->shownMessages().back().text, "30");
  // The newest message is in view at the start.
  QScrollBar* bar = list->list()->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum());

  // The top of the bar is what makes the list ask for the next page. The settle lets that page
  // arrive, and only then can "0" be at the front and fetchingMore() be false again.
  bar->setValue(0);
  harness.settle();
  ASSERT_EQ(list->shownMessages().size(), size_t(31));
  EXPECT_EQ(list->shownMessages().front().text, "0");
  EXPECT_FALSE(list->fetchingMore());
  // The rows that were on top stay where the reader had them.
  EXPECT_GT(bar->value(), 0);
}

TEST_F(ThreadListTest, BlockedSendersAreLeftOutAndAnAllBlockedThreadIsEmpty) {
  seedMessages(team, {messageBy("bob", "from bob", 1), messageBy("cy", "from cy", 2)});
  open({uid("bob")});
  EXPECT_EQ(shownTexts(), QStringList{"from cy"});

  // Deleting a widget also takes it out of its parent and layout, so a new list can join the same
  // page. The state stays alive, because the new list and the typing row both refer to it.
  delete list;
  seedMessages(team, {});
  list = new ThreadMessageList(*state, page());
  page()->layout()->addWidget(list);
  // bob and cy are the two senders seeded above, so blocking both filters out every row. The list
  // must then report "empty" and show the empty card, not a "messages" state with no rows.
  list->setInputs({.thread = team, .uid = currentUid(), .blockedUids = {uid("bob"), uid("cy")}}, 0, nullptr,
                  QStringLiteral("No messages yet"), QStringLiteral("Say hello."));
  harness.settle();
  EXPECT_EQ(list->shownState(), "empty");
  EXPECT_EQ(list->cardTitle(), "No messages yet");
}

TEST_F(ThreadListTest, AnEarlierMessageIsShownHighlightedAmongItsNeighboursAndAMissingOneSaysSo) {
  seedMessages(team, numbered(40));
  const std::vector<Message> all = stored(team);  // newest first
  // With 40 messages newest first, index 0 holds "39" and index 35 holds "4". The first page ends
  // at index 29, which is "10", so the target cannot be among the live rows and has to be fetched
  // with its neighbours.
  const Message target = all[35];                 // well past the first page
  open();
  state->viewMessage(*target.id);
  harness.settle();
  ASSERT_EQ(list->shownState(), "earlier");
  // The row is an index into shownMessages(), oldest first, and is negative when nothing is
  // highlighted, so it is checked before it is used as an index.
  const int row = list->highlightedRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(list->shownMessages()[size_t(row)].id, target.id);
  // The banner: a bar of the surface colour with a rule along its bottom.
  auto* banner = list->findChild<EarlierMessageBanner*>();
  ASSERT_TRUE(banner && banner->isVisible());
  // The grab renders the banner itself, so the test compares real pixels: one near the top left
  // for the fill, and one in the last pixel row for the rule.
  const QImage bar = banner->grab().toImage();
  const QColor surface = core::themeOf(banner).scheme.surface;
  EXPECT_EQ(bar.pixelColor(2, 2).rgb(), surface.rgb());
  EXPECT_NE(bar.pixelColor(2, bar.height() - 1).rgb(), surface.rgb());
  // This has to run within 400 ms of the highlight starting, so no longer wait may go before it.
  // The wait that follows gives the fade its full time and 80 ms to spare.
  EXPECT_LT(list->highlightStrength(), 1.0) << "the tint comes in";
  QTest::qWait(ThreadMessageList::kHighlightFadeMs + 80);
  EXPECT_EQ(list->highlightStrength(), 1.0);

  state->viewMessage(QStringLiteral("gone"));
  harness.settle();
  EXPECT_EQ(list->shownState(), "earlier-missing");
  EXPECT_EQ(list->cardTitle(), "Message not found.");

  // Leaving the earlier view brings back the live query with its limit unchanged: 30 messages,
  // without the older ones that were on show around the target.
  state->clearViewing();
  harness.settle();
  EXPECT_EQ(list->shownState(), "messages");
  EXPECT_EQ(list->shownMessages().size(), size_t(ThreadMessageList::kPageSize));
}

TEST_F(ThreadListTest, TheTypingRowNamesOthersOnlyAndGoesBackToAnEmptyBox) {
  open();
  EXPECT_EQ(typing->key(), "typing-empty");
  EXPECT_EQ(typing->height(), 0);

  typingAs("ada");  // the signed-in user's own status is never shown
  EXPECT_EQ(typing->key(), "typing-empty");
  typingAs("bob");
  typingAs("cy", 30);  // stale
  // The key changes as soon as the status arrives while the height follows the animation, so the
  // key is checked straight away and the height after a wait of kSwitchMs and 60 ms to spare.
  EXPECT_EQ(typing->key(), "typing-" + uid("bob"));
  EXPECT_EQ(typing->row()->text(), "bob is typing");
  QTest::qWait(TypingIndicator::kSwitchMs + 60);  // the switch runs on the animation clock
  EXPECT_GT(typing->height(), 0);

  stopTyping("bob");
  EXPECT_EQ(typing->key(), "typing-empty");
  QTest::qWait(TypingIndicator::kSwitchMs + 60);
  EXPECT_EQ(typing->height(), 0);
  // The row that was switched out must be gone as a child, not just hidden. The one left is the
  // empty row.
  EXPECT_EQ(typing->findChildren<TypingRow*>().size(), 1);
}

// Each new typist replaces the row while the previous switch is still running. The row on show
// must carry all three statuses, and the rows whose switches were cut short must still be deleted.
TEST_F(ThreadListTest, ASwitchCutShortLeavesNoRowBehind) {
  open();
  typingAs("bob");
  typingAs("cy");  // within the first switch's 180 ms
  typingAs("dee");
  ASSERT_NE(typing->row(), nullptr);
  EXPECT_EQ(typing->row()->statuses().size(), 3u);
  QTest::qWait(TypingIndicator::kSwitchMs + 60);
  EXPECT_EQ(typing->findChildren<TypingRow*>().size(), 1) << "only the row on show";
}

TEST_F(ThreadListTest, TheUsersOwnMessageBringsAReaderScrolledUpToTheBottomAndOthersDoNot) {
  seedMessages(team, numbered(30));
  open();
  QScrollBar* bar = list->list()->verticalScrollBar();
  // The rest of the test needs room to scroll. Were the maximum 0, half of it would be the bottom
  // as well, and the reader would not count as scrolled up.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum() / 2);
  harness.settle();
  // The times 100 and 101 lie past the 0 to 29 of the seeded messages, so both new ones sort to
  // the bottom.
  seedMessages(team, {messageBy("bob", "from bob", 100)});
  harness.settle();
  EXPECT_LT(bar->value(), bar->maximum()) << "someone else's message leaves the reader where they are";
  // ada is the signed-in user, and her message goes through the send action as it would from the
  // screen, rather than being seeded into the backend.
  auto actions = harness.container().read(messageActionsProvider(team).notifier());
  ASSERT_TRUE(harness.await(actions->send(messageBy("ada", "mine", 101))));
  harness.settle();
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(list->shownMessages().back().text, "mine");
}

// The chip and the sentence count differently. Three of four people get an avatar, so the chip
// says 4 - 3 = 1, while the sentence names two and counts the other 4 - 2 = 2.
TEST(TypingRowTest, FourTypistsShowThreeAvatarsAndAPlusOneChip) {
  std::vector<TypingStatus> four;
  for (const char* uid : {"a", "b", "c", "d"}) four.push_back({.uid = uid, .displayName = QString::fromLatin1(uid)});
  const TypingRow row(four);
  EXPECT_EQ(row.objectName(), "typing-a,b,c,d");
  EXPECT_EQ(row.overflow(), 1);
  EXPECT_EQ(row.text(), "a, b, and 2 others are typing");
  EXPECT_EQ(TypingRow({}).objectName(), "typing-empty");
}

// Clicks land where the rows are painted, at either width: the tests find
// what a row shows by its colour in the painted viewport and click there
// with real mouse events.
struct RowWidth {
  // Becomes the last part of the test's name, so it must be unique and made of characters
  // googletest accepts there.
  const char* name;
  int width;
  int inset;
};

class ThreadRowClicksTest : public ChatScreenFixture, public ::testing::WithParamInterface<RowWidth> {
 protected:
  // The base class is built before the launcher member, so only its address is handed over here.
  // Nothing may call through it until this constructor has finished.
  ThreadRowClicksTest()
      : ChatScreenFixture(false, {accounts::urlLauncherProvider.overrideWithValue(&launcher),
                                  chatUploadOriginProvider.overrideWithValue(QUrl(kStore))}) {}

  void open() {
    showPage([] { return new QWidget; }, {}, GetParam().width);
    state = new ThreadViewState(page(), team);
    list = new ThreadMessageList(*state, page());
    auto* column = new QVBoxLayout(page());
    // Without margins the list spans the page, so the width under test is the width the rows are
    // laid out in.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list, 1);
    // The candidates let "@Bob" in a text resolve to bob's uid. Opening a member, from a name or
    // from a mention, adds the uid to opened, so the order and number of entries show which clicks
    // took effect.
    ThreadViewConfig config{.thread = team,
                            .uid = currentUid(),
                            .mentionCandidates = {{uid("bob"), "Bob"}, {uid("cy"), "Cy"}},
                            .onOpenMember = [this](const QString& member) { opened << member; }};
    list->setInputs(config, GetParam().inset, nullptr, "No messages yet", "Say hello.");
    platform::testing::showForInput(harness.root());
    harness.settle();
  }
  // Writes under an id the test chooses, so a later put() with the same id replaces the message
  // and shows how its row follows a change.
  void put(const QString& id, const Message& message) {
    harness.await(harness.trusted().collection(team.messagesPath()).doc(id).set(core::toData(message)));
    harness.settle();
  }
  const core::AppTheme& theme() const { return core::themeOf(list->list()); }
  QWidget* viewport() const { return list->list()->viewport(); }
  // Takes the position in shownMessages() as the model's row, which holds because both are oldest
  // first. The rectangle is in viewport coordinates, and is empty when the message is not shown.
  QRect rowRect(const QString& id) const {
    const std::vector<Message> rows = list->shownMessages();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == id) return list->list()->visualRect(list->list()->model()->index(int(i), 0));
    return {};
  }
  // The box of the pixels painted near the colour within the row.
  QRect painted(const QString& id, const QColor& colour) const {
    const QImage image = viewport()->grab().toImage();
    // A long row can reach beyond the viewport. Clipping it to the image keeps pixelColor() within
    // bounds, and means that only the visible part of a row is searched.
    const QRect row = rowRect(id).intersected(image.rect());
    QRect box;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x) {
        const QColor at = image.pixelColor(x, y);
        // The three channel differences are summed, which leaves room for smoothed edges. Against
        // (0, 200, 0), a pixel of (10, 190, 10) is 30 away and counts, while (20, 180, 20) is 60
        // away and does not.
        const int distance = std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green()) +
                             std::abs(at.blue() - colour.blue());
        if (distance < 40) box = box.united(QRect(x, y, 1, 1));
      }
    return box;
  }
  // Clicks the middle of the box around the matching pixels, which need not be a matching pixel
  // itself: for an outline it is the inside. A failed ASSERT leaves this helper but not the
  // calling test, which goes on without the click.
  void clickPainted(const QString& id, const QColor& colour) {
    const QRect box = painted(id, colour);
    ASSERT_FALSE(box.isEmpty()) << id.toStdString() << " paints nothing in that colour";
    platform::testing::click(viewport(), box.center());
  }

  static constexpr const char* kStore = "https://files.quorvale.test";
  platform::device::RecordingUrlLauncher launcher;
  const MessageThread team = MessageThread::ofTeam("t1");
  ThreadViewState* state = nullptr;
  ThreadMessageList* list = nullptr;
  QStringList opened;
};

TEST_P(ThreadRowClicksTest, NamesLinksMentionsAndReactionsAnswerWhereTheyArePainted) {
  open();
  put("m1", messageBy("bob", "", 1));  // a group's first row: its sender line and nothing else
  put("m2", messageBy("bob", "https://example.com/a", 2));
  put("m3", messageBy("bob", "@Bob", 3));
  put("m4", messageBy("bob", "", 4).with(&Message::reactions, std::map<QString, QList<QString>>{{"+", {uid("cy")}}}));
  ASSERT_EQ(list->shownMessages().size(), 4u);

  clickPainted("m1", theme().scheme.onSurface);  // the name
  EXPECT_EQ(opened, QStringList{uid("bob")});
  // The click leaves the pointer where it landed, so the cursor shape can be read right after it.
  clickPainted("m2", theme().scheme.primary);  // the link
  EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor) << "over a link";
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened.front(), QUrl("https://example.com/a"));
  clickPainted("m3", theme().pav.accent);  // the mention
  EXPECT_EQ(opened, (QStringList{uid("bob"), uid("bob")}));
  EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor) << "over a mention";
  // Same row, but 4 pixels from the viewport's right edge, well past the short mention. The hand
  // must belong to the painted text and not to the whole row.
  QTest::mouseMove(viewport(), QPoint(viewport()->width() - 4, rowRect("m3").center().y()));
  harness.settle();
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor) << "beside it";
  clickPainted("m4", theme().scheme.primary);  // the chip's rim
  // stored() gives the newest first, so the front is m4. cy had already reacted with "+", so the
  // click has to add the signed-in user under that key.
  const auto reactions = stored(team).front().reactions;
  ASSERT_EQ(reactions.count("+"), 1u);
  EXPECT_TRUE(reactions.at("+").contains(currentUid().value_or(QString()))) << "the click reacted";
}

TEST_P(ThreadRowClicksTest, ARowIsAsTallAsWhatItPaintsAndAFileTileFillsItsBox) {
  open();
  put("long", messageBy("cy", QStringLiteral("many words ").repeated(400).trimmed(), 1));
  const MessageAttachment file{.id = "f1", .type = AttachmentType::file, .fileName = "Rota.pdf"};
  put("file", messageBy("bob", "", 2).with(&Message::attachments, QList<MessageAttachment>{file}));
  harness.settle();

  // Under the wrapped text only the row's own 6 pixels (and a descender) stay blank.
  const QRect text = painted("long", theme().scheme.onSurface);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_LE(rowRect("long").bottom() - text.bottom(), 6 + 6);

  // The file's tile fills the box its row keeps, which ends 6 pixels above the row's end.
  auto* strip = viewport()->findChild<MessageAttachmentsStrip*>();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->tiles().size(), 1);
  AttachmentTile* tile = strip->tiles().front();
  EXPECT_EQ(strip->height(), tile->height());
  // QRect::bottom() is the last pixel inside a rectangle. Both sides are measured that way, so the
  // difference is exactly the gap.
  EXPECT_EQ(rowRect("file").bottom() - strip->geometry().bottom(), 6);
  EXPECT_EQ(tile->face()->state().line, "Uploading\u2026");

  // The upload lands: the same tile shows the stored file, ready to open.
  MessageAttachment ready = file;
  ready.status = AttachmentStatus::ready;
  ready.url = QString::fromLatin1(kStore) + "/chat/f1";
  ready.sizeBytes = 2048;
  // The same id replaces the stored message. Comparing pointers shows that the strip and its tile
  // were updated and not built anew, and 2048 bytes read as "2 KB" (2048 / 1024).
  put("file", messageBy("bob", "", 2).with(&Message::attachments, QList<MessageAttachment>{ready}));
  ASSERT_EQ(viewport()->findChild<MessageAttachmentsStrip*>(), strip) << "followed in place";
  EXPECT_EQ(strip->tiles().front(), tile);
  EXPECT_EQ(tile->face()->state().line, "2 KB");
  platform::testing::click(tile->face());
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened.front(), QUrl(*ready.url));
}

// How far the painted text of a row reaches: its lowest pixel in the text's
// colour anywhere in the view, and the row's bottom.
struct InkReach {
  // -1 stands for no ink found, and is checked before the distances are compared.
  int lowestInk = -1;
  int rowBottom = 0;
};

TEST_P(ThreadRowClicksTest, ARowIsMeasuredAgainWhenTheScrollBarComesOrGoes) {
  open();
  // Searches the whole viewport, where painted() stops at the row's edges and would miss text
  // running past them. "long" is the newest row, so the lowest ink in the view is its own. Lines
  // are scanned downwards, so the last match is the lowest.
  const auto reach = [this] {
    const QImage image = viewport()->grab().toImage();
    const QColor ink = theme().scheme.onSurface;
    InkReach found{.rowBottom = rowRect("long").bottom()};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor at = image.pixelColor(x, y);
        if (std::abs(at.red() - ink.red()) + std::abs(at.green() - ink.green()) + std::abs(at.blue() - ink.blue()) < 40)
          found.lowestInk = y;
      }
    return found;
  };
  put("short", messageBy("bob", "Hi", 1));
  ASSERT_FALSE(list->list()->verticalScrollBar()->isVisible());

  // Longer than the view: the scroll bar that comes narrows the rows; the
  // text, wrapped again, ends its row and the view stays at the bottom.
  put("long", messageBy("cy", QStringLiteral("many words ").repeated(600).trimmed(), 2));
  ASSERT_TRUE(list->list()->verticalScrollBar()->isVisible());
  InkReach seen = reach();
  ASSERT_GE(seen.lowestInk, 0);
  // The two checks catch opposite errors. A height kept from the wider layout is too small once
  // the text wraps into more lines, and the ink passes the row's end; a height kept from the
  // narrower layout is too large and leaves a blank band.
  EXPECT_LE(seen.lowestInk, seen.rowBottom) << "text painted below its row";
  EXPECT_LE(seen.rowBottom - seen.lowestInk, 6 + 6);

  // Tall enough for both: the scroll bar goes and the wider row shrinks to
  // its text again.
  harness.root().resize(harness.root().width(), 3200);
  QTest::qWait(150);  // the list lays itself out a moment after a resize
  harness.settle();
  ASSERT_FALSE(list->list()->verticalScrollBar()->isVisible());
  seen = reach();
  EXPECT_LE(seen.lowestInk, seen.rowBottom) << "text painted below its row";
  EXPECT_LE(seen.rowBottom - seen.lowestInk, 6 + 6);
}

// A picture of one colour in the embedded file store; its address there.
QString storedPicture(QColor colour) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  image.save(&buffer, "PNG");
  backend::BackendServices& services = core::BackendApp::defaultApp().backend().services();
  return services.fileServer.downloadUrl(services.files.store(png, QStringLiteral("image/png"))).toString();
}

TEST_P(ThreadRowClicksTest, APreviewsPictureAndTheSeenByPhotosArePaintedOnceLoaded) {
  const QColor green(0, 200, 0);
  const QColor magenta(220, 0, 220);
  const QString preview = storedPicture(green);
  const QString photo = storedPicture(magenta);
  open();
  // The inputs are set a second time to add a reader, whose read time is an hour (3600 s) past the
  // seed's clock. His photo is expected under the user's own message put below.
  ThreadViewConfig config{
      .thread = team,
      .uid = currentUid(),
      .readers = {{.uid = uid("bob"), .name = "Bob", .photoUrl = photo, .readAt = seed.now().addSeconds(3600)}}};
  list->setInputs(config, GetParam().inset, nullptr, "No messages yet", "Say hello.");
  // The spy has to exist before the messages are put, since it does not record signals sent
  // earlier.
  QSignalSpy loaded(&core::ui::AvatarPhotoCache::instance(), &core::ui::AvatarPhotoCache::loaded);
  put("link", messageBy("bob", "https://example.com/x", 1)
                  .with(&Message::linkPreview,
                        std::optional<LinkPreview>(LinkPreview{.url = "https://example.com/x", .imageUrl = preview})));
  put("mine", messageBy("ada", "Seen?", 2));
  // Two loads are awaited, the preview's picture and the reader's photo. Each wait ends early on a
  // signal, and the loop gives up after 50 waits of 100 ms, about 5 s, leaving the colour checks
  // to fail.
  for (int i = 0; i < 50 && loaded.size() < 2; ++i) loaded.wait(100);
  harness.settle();
  EXPECT_FALSE(painted("link", green).isEmpty()) << "the preview's picture";
  EXPECT_FALSE(painted("mine", magenta).isEmpty()) << "the reader's photo under my newest message";

  // A click on them lists the readers in a bottom sheet whose rows scroll.
  clickPainted("mine", magenta);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->presentation().placement, core::ui::SheetPlacement::bottom);
  auto* seenBy = sheetContent<SeenBySheet>();
  ASSERT_NE(seenBy, nullptr);
  EXPECT_NE(seenBy->findChild<QScrollArea*>(), nullptr);
  EXPECT_TRUE(textsIn(seenBy).contains("Bob"));
}

// Runs every TEST_P above twice, once for each width and inset, with the width's name at the end
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Widths, ThreadRowClicksTest,
                         ::testing::Values(RowWidth{"narrow", 600, 16}, RowWidth{"wide", 1100, 32}),
                         [](const ::testing::TestParamInfo<RowWidth>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::chat::testing
