// The composer on a page over the real database: mentions, replies, the
// field's limits, sending, typing status, and what survives new data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "core/ui/fields/field_editors.h"
#include "core/ui/layout/pav_hover_row.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/state/message_providers.h"
#include "features/chat/views/composer/mention_suggestions.h"
#include "features/chat/views/composer/message_composer.h"
#include "features/chat/views/composer/reply_preview.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "platform/state/consumer_widget.h"
#include "platform/testing/input/real_input.h"

namespace qv::chat::testing {
namespace {

using platform::testing::click;
using platform::testing::pressKey;

// A thread page as the screens hold one: the view state and the composer
// made once, new inputs on every render (a pinned message arriving renders).
class ComposerPage : public platform::state::ConsumerWidget {
 public:
  ComposerPage(MessageThread thread, ThreadViewConfig base) : m_thread(std::move(thread)), m_base(std::move(base)) {
    new QVBoxLayout(this);
  }
  // As on the thread screen, the composer goes before the state it reads
  // (leaving clears the typing status through it).
  ~ComposerPage() override { delete composer; }
  void render() override {
    // The value is not used: watching the provider is what makes the page render again when a
    // pinned message arrives.
    const auto pinned = watch(threadPinnedMessagesProvider(m_thread));
    ++renders;
    if (!state) {
      state = new ThreadViewState(this, m_thread);
      composer = new MessageComposer(*state, this);
      layout()->addWidget(composer);
    }
    composer->setInputs(m_base, QStringLiteral("Ada"), std::nullopt, 16);
  }
  ThreadViewState* state = nullptr;
  MessageComposer* composer = nullptr;
  int renders = 0;

 private:
  MessageThread m_thread;
  ThreadViewConfig m_base;
};

// Puts a ComposerPage for team t1 on screen over the chat fixture. open sets host, so composer,
// field, type and paste may be used only after it.
class MessageComposerTest : public ChatScreenFixture {
 protected:
  // The team's member names as the mention candidates show them: the
  // server holds a mention to the names it has.
  MessageComposerTest() {
    seed.member("t1", uid("bob"), "player", {{"displayName", "Sam Lee"}});
    seed.member("t1", uid("cy"), "captain", {{"displayName", "Lisa"}});
  }
  // A message already in the thread, to reply to.
  void seedTarget(const Message& message) { seed.set("teams/t1/messages/" + *message.id, core::toData(message)); }
  // The candidates include the user and a person without a name, so the tests can show that
  // neither is offered. The parameter hides the fixture's uid function, which is why that one is
  // called through this.
  void open(std::optional<QString> uid) {
    ThreadViewConfig config{
        .thread = team,
        .uid = uid,
        .hintText = "Message the team",
        .mentionCandidates = {
            {this->uid("ada"), "Ada"}, {this->uid("bob"), "Sam Lee"}, {this->uid("cy"), "Lisa"}, {"u4", std::nullopt}}};
    showPage([this, config] { return host = new ComposerPage(team, config); });
  }
  MessageComposer* composer() const { return host->composer; }
  core::ui::FieldTextEdit* field() const { return composer()->editor(); }
  void type(const QString& text) {
    field()->setFocus();
    QTest::keyClicks(field(), text);
    // Lets the work the keys started, such as the typing status write, finish before the test
    // looks at the result.
    harness.settle();
  }
  // The clipboard delivers the text as a single edit, which is what the line and length limits
  // judge; typed keys would reach them one at a time.
  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    field()->paste();
    harness.settle();
  }
  // Reads the stored document itself, so it tells what reached the database and not what the
  // composer believes.
  bool typingStored() { return harness.await(harness.trusted().doc("teams/t1/typing/" + uid("ada")).get()).exists(); }

  const MessageThread team = MessageThread::ofTeam("t1");
  ComposerPage* host = nullptr;
};

// Sends twice: first with the picked name left in the text, then with it typed over, to show that
// the stored uids follow the text and not the pick.
TEST_F(MessageComposerTest, APickedMentionIsInsertedAndStoredOnlyWhileItsNameStays) {
  open(uid("ada"));
  type("hey @sa");
  ASSERT_TRUE(composer()->suggestions()->isVisible());
  ASSERT_EQ(composer()->suggestions()->people().size(), 2u) << "Sam Lee and Lisa: never the user, nor a nameless one";
  // Clicked as a person does: the pick replaces the rows while the clicked
  // one is still delivering its release.
  platform::testing::click(composer()->suggestions()->rows().front());
  EXPECT_EQ(composer()->text(), "hey @Sam Lee ");
  // 4 for "hey ", 1 for "@", 7 for "Sam Lee" and 1 for the space after it.
  EXPECT_EQ(field()->textCursor().position(), 13);
  EXPECT_FALSE(composer()->suggestions()->isVisible());
  type("bring bibs");
  composer()->send();
  harness.settle();
  ASSERT_EQ(stored(team).size(), 1u);
  EXPECT_EQ(stored(team)[0].text, "hey @Sam Lee bring bibs");
  EXPECT_EQ(stored(team)[0].mentionedUids, QList<QString>{uid("bob")});
  EXPECT_EQ(composer()->text(), "");

  // The clock moves on so the second message is the newer one; stored lists the newest first, and
  // the check below reads entry 0.
  harness.advance(std::chrono::seconds(1));
  type("@sam");
  platform::testing::click(composer()->suggestions()->rows().front());
  // With everything selected the next keys replace the text, so the name goes while its pick is
  // still remembered.
  field()->selectAll();
  type("nobody named");
  composer()->send();
  harness.settle();
  EXPECT_EQ(stored(team)[0].mentionedUids, QList<QString>{}) << "the picked name was typed over";
}

TEST_F(MessageComposerTest, TheArrowKeysHighlightASuggestionAndEnterOrTabPicksIt) {
  namespace input = platform::testing;
  open(uid("ada"));
  input::typeInto(field(), "hey @");
  MentionSuggestions* offered = composer()->suggestions();
  // A bare "@" with no letters after it offers all who can be mentioned, here Sam Lee and then
  // Lisa.
  ASSERT_EQ(offered->people().size(), 2u);
  EXPECT_EQ(offered->highlighted(), std::nullopt);
  input::pressKey(Qt::Key_Down);
  input::pressKey(Qt::Key_Down);
  // From no highlight the first Down lands on 0 and the second on 1.
  EXPECT_EQ(offered->highlighted(), 1);
  EXPECT_TRUE(static_cast<core::ui::PavHoverRow*>(offered->rows()[1])->isHighlighted());
  EXPECT_FALSE(static_cast<core::ui::PavHoverRow*>(offered->rows()[0])->isHighlighted());
  input::pressKey(Qt::Key_Up);
  input::pressKey(Qt::Key_Up);
  EXPECT_EQ(offered->highlighted(), 1) << "Up from the first row wraps to the last";
  // Row 1 is Lisa, so her name in the text also shows that the pick used the highlight and not the
  // first row.
  input::pressKey(Qt::Key_Return);
  EXPECT_EQ(composer()->text(), "hey @Lisa ");
  EXPECT_TRUE(stored(team).empty()) << "Enter picked the person rather than sending \"hey @\"";

  input::typeText("and @Sa");
  // No arrow key came before this Tab, so it picks the first person offered.
  input::pressKey(Qt::Key_Tab);
  EXPECT_EQ(composer()->text(), "hey @Lisa and @Sam Lee ");
  EXPECT_TRUE(field()->hasFocus()) << "Tab picked the person rather than leaving the field";
  EXPECT_FALSE(offered->isVisible());

  input::pressKey(Qt::Key_Return);
  ASSERT_EQ(stored(team).size(), 1u) << "with nobody offered, Enter sends";
  // Lisa was picked first and stands first in the text, so her uid leads.
  EXPECT_EQ(stored(team)[0].mentionedUids, (QList<QString>{uid("cy"), uid("bob")}));
}

TEST_F(MessageComposerTest, AReplyQuotesItsFirst120UnitsAndASendClearsIt) {
  open(uid("ada"));
  const Message target{.id = "m1", .senderUid = uid("bob"), .senderName = "Bob", .text = QString(200, 'x')};
  seedTarget(target);
  // Nothing is typed or clicked before the checks below, so the preview and the focus come from
  // the state's signals alone.
  host->state->setReplyTo(target);
  harness.settle();
  EXPECT_TRUE(composer()->replyPreview()->isVisible());
  EXPECT_EQ(composer()->replyPreview()->title(), "Replying to Bob");
  EXPECT_TRUE(field()->hasFocus()) << "a reply target moves the focus to the composer";
  type("  on it  ");
  // This reply goes out by the Enter key and the next one by send, so both ways are seen to carry
  // the quote.
  QTest::keyClick(field(), Qt::Key_Return);
  harness.settle();
  const Message sent = stored(team).front();
  EXPECT_EQ(sent.text, "on it") << "trimmed";
  EXPECT_EQ(sent.replyToMessageId, "m1");
  EXPECT_EQ(sent.replyToSenderName, "Bob");
  // 200 units are cut to 120, and a single ellipsis character marks the cut.
  EXPECT_EQ(sent.replyToText, QString(120, 'x') + QChar(0x2026));
  EXPECT_FALSE(host->state->replyTo());
  EXPECT_FALSE(composer()->replyPreview()->isVisible());

  // A later time makes the second reply the front entry of stored.
  harness.advance(std::chrono::seconds(1));
  const Message shortOne{.id = "m2", .senderName = "Cy", .text = QString(120, 'y')};
  seedTarget(shortOne);
  host->state->setReplyTo(shortOne);
  type("ok");
  composer()->send();
  harness.settle();
  // Exactly 120 units is the longest text quoted whole, so no ellipsis follows.
  EXPECT_EQ(stored(team).front().replyToText, QString(120, 'y'));
}

TEST_F(MessageComposerTest, TheFieldRefusesANinthLineAndCutsPastTwoThousandCharacters) {
  open(uid("ada"));
  // Nine lines hold eight breaks, one more than the field takes.
  paste(QStringList(9, "line").join('\n'));
  EXPECT_EQ(composer()->text(), "") << "nine lines refused whole";
  paste(QStringList(8, "line").join('\n'));
  // Seven breaks make eight lines, the most allowed, so the whole paste stays.
  EXPECT_EQ(composer()->text().count('\n'), 7);
  field()->clear();
  paste(QString(2100, 'z'));
  // Too many characters are handled differently from too many lines: the first 2000 of the 2100
  // stay.
  EXPECT_EQ(composer()->text().size(), 2000);
  // The full field gives Enter something to send, so an empty store can only be due to the Shift.
  QTest::keyClick(field(), Qt::Key_Return, Qt::ShiftModifier);
  harness.settle();
  EXPECT_TRUE(stored(team).empty()) << "Enter with a modifier is no send";
}

TEST_F(MessageComposerTest, BlankTextOrNoUserSendsNothing) {
  open(std::nullopt);
  EXPECT_FALSE(composer()->attachButton()->isEnabled());
  type("hello");
  // Called directly and not through the button, so the check for a user inside send is what stops
  // it.
  composer()->send();
  harness.settle();
  EXPECT_TRUE(stored(team).empty());
  field()->clear();
  // Three spaces trim to nothing, which alone disables the button.
  type("   ");
  EXPECT_FALSE(composer()->sendButton()->isEnabled());
}

TEST_F(MessageComposerTest, TypingWritesTheStatusAndAnEmptyFieldOrLeavingDeletesIt) {
  harness.await(harness.trusted()
                    .doc("teams/t1/typing/" + uid("ada"))
                    .set({{"uid", uid("ada")}, {"updatedAt", teams::testing::stamp(seed.now())}}));
  open(uid("ada"));
  // The first setInputs runs textChanged on the empty field, and that counts as a change although
  // nobody typed.
  EXPECT_FALSE(typingStored()) << "opening with an empty field clears a leftover status";
  type("h");
  EXPECT_TRUE(typingStored());
  field()->clear();
  harness.settle();
  EXPECT_FALSE(typingStored()) << "cleared at once";
  type("again");
  EXPECT_TRUE(typingStored());
  // Leaving takes the page down; its destructor deletes the composer, whose own destructor stops
  // the throttle and so clears the status.
  go("/elsewhere");
  EXPECT_FALSE(typingStored()) << "leaving the thread deletes it";
}

TEST_F(MessageComposerTest, AMessageArrivingKeepsTheTextTheCursorAndTheReplyTarget) {
  open(uid("ada"));
  host->state->setReplyTo(Message{.id = "m1", .senderName = "Bob", .text = "ok"});
  type("half a thought");
  QTextCursor cursor = field()->textCursor();
  // A place inside the text, neither start nor end, so a field filled again would give itself away
  // by its cursor.
  cursor.setPosition(4);
  field()->setTextCursor(cursor);
  const int renders = host->renders;
  // Pinned, because the page watches the pinned messages and would not render for another one.
  seedMessages(team, {messageBy("bob", "Pinned news", 5).with(&Message::pinned, true)});
  harness.settle();
  // Proves that the page did render again; without it the checks below would also pass if the
  // message had changed nothing.
  ASSERT_GT(host->renders, renders);
  EXPECT_EQ(composer()->text(), "half a thought");
  EXPECT_EQ(field()->textCursor().position(), 4);
  EXPECT_TRUE(field()->hasFocus());
  ASSERT_TRUE(host->state->replyTo());
  EXPECT_EQ(host->state->replyTo()->id, "m1");
}

TEST_F(MessageComposerTest, AFailedSendPutsTheTextAndTheReplyBackWhileTheFieldIsEmpty) {
  open(uid("ada"));
  host->state->setReplyTo(Message{.id = "m1", .senderName = "Bob", .text = "ok"});
  // A single write to a message of this team fails, so the send is refused once and the way back
  // can be seen.
  harness.database().faults().failNext("teams/t1/messages/{messageId}", 1, platform::docdb::ErrorCode::Unavailable);
  type("lost words");
  composer()->send();
  harness.settle();
  EXPECT_TRUE(stored(team).empty());
  // send has emptied the field by then, so this text can only come from the restore.
  EXPECT_EQ(composer()->text(), "lost words");
  ASSERT_TRUE(host->state->replyTo());
  EXPECT_EQ(host->state->replyTo()->id, "m1");
  EXPECT_FALSE(snackbar().isEmpty()) << "the failure is shown through the error path";
}

TEST_F(MessageComposerTest, TheFieldAndTheRulesCountCharactersAlikeAndALongTextIsRefusedSayingWhy) {
  open(uid("ada"));
  // Flags are two code points each: 2,000 of them pass the field and the rules.
  const QString flag = QString::fromUtf8("\U0001F1F3\U0001F1F4");
  // Each flag is one character to the limit but four UTF-16 units, so the 2,000 that stay take
  // 8,000 in QString's own count. A limit based on size() would cut at 500 flags.
  paste(flag.repeated(2100));
  ASSERT_EQ(composer()->text(), flag.repeated(2000));
  click(field());
  pressKey(Qt::Key_Return);
  ASSERT_EQ(stored(team).size(), 1u);
  EXPECT_EQ(stored(team).front().text, flag.repeated(2000));
  // No message on the snackbar: a text at exactly the limit goes through without a complaint.
  EXPECT_EQ(snackbar(), "");

  // Another path past the field (an old build, another client) hears why.
  auto actions = harness.container().read(messageActionsProvider(team).notifier());
  // One flag over the limit, handed straight to the actions, so the field's formatters play no
  // part and the refusal comes from further on.
  EXPECT_FALSE(harness.await(actions->send(messageBy("ada", flag.repeated(2001)))));
  EXPECT_EQ(snackbar(), "A message can be at most 2,000 characters.");
  // Still the one message from before: the refused text left nothing behind.
  EXPECT_EQ(stored(team).size(), 1u);
}

}  // namespace
}  // namespace qv::chat::testing
