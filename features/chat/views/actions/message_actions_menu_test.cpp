// A message's menu on a page: what each person sees, and the entries'
// flows through the sheets to the database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/chat/state/conversation_providers.h"
#include "features/chat/views/actions/emoji_picker_sheet.h"
#include "features/chat/views/actions/message_action_flows.h"
#include "features/chat/views/actions/message_action_row.h"
#include "features/chat/views/actions/message_actions_menu.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "platform/device/testing/recording_url_launcher.h"
#include "platform/testing/harness/provider_reads.h"
#include "platform/testing/input/real_input.h"

namespace qv::chat::testing {
namespace {

// Puts a menu for team t1 on a page and counts its calls to reply and close. The usual round is
// menuFor, then chooseInMenu, then a look at the stored message.
class MessageMenuTest : public ChatScreenFixture {
 protected:
  // Only the launcher's address is handed over here, since members are constructed after the base
  // class.
  MessageMenuTest() : ChatScreenFixture(false, {accounts::urlLauncherProvider.overrideWithValue(&launcher)}) {}

  // A page holding the thread's view state, so its errors reach the snackbar.
  void openPage(int width = 600) {
    showPage(
        [this] {
          auto* page = new QWidget;
          return page;
        },
        {}, width);
    state = new ThreadViewState(page(), team);
  }
  // Replaces the menu of the previous call and opens a page first if the test has not. The uid is
  // read on each call, so signing in or out before it changes what the menu offers.
  MessageActionsMenu* menuFor(const Message& message, bool canPin, bool canDeleteOthers) {
    if (!state) openPage();
    const ThreadViewConfig config{
        .thread = team, .uid = currentUid(), .canPin = canPin, .canDeleteOthers = canDeleteOthers};
    delete menu;
    // The page is both flow owner and parent. The close callback here just counts, so unlike in
    // the pop-up the menu outlives its own closing.
    menu = new MessageActionsMenu(
        page(), config, message, [this] { ++replies; }, [this] { ++closes; }, true, page());
    menu->show();
    harness.settle();
    return menu;
  }
  // Reads the message afresh from the database, so a check sees what was written and not the copy
  // the menu was given.
  Message storedMessage(const QString& id) {
    return core::fromData<Message>(seed.get("teams/t1/messages/" + id).data(), id);
  }
  // Picks an entry as a user would and lets its flow run until it settles. A failed ASSERT leaves
  // this helper but not the test that called it.
  void chooseInMenu(const QString& label) {
    MessageActionRow* row = menu->actionRow(label);
    ASSERT_NE(row, nullptr) << label.toStdString();
    platform::testing::click(row);
    menu = nullptr;  // the entry closed it; the page deletes it with itself
    harness.settle();
  }

  const MessageThread team = MessageThread::ofTeam("t1");
  platform::device::RecordingUrlLauncher launcher;
  ThreadViewState* state = nullptr;
  MessageActionsMenu* menu = nullptr;
  int replies = 0;
  int closes = 0;
};

TEST_F(MessageMenuTest, EachPersonSeesTheirOwnSetOfActions) {
  const Message bobs = messageBy("bob", "hi").with(&Message::id, QString("m1"));
  const Message adas = messageBy("ada", "hi").with(&Message::id, QString("m2"));
  EXPECT_EQ(menuFor(adas, false, false)->actionLabels(), (QStringList{"Reply", "Copy", "Edit", "Delete"}));
  // The two rights add Pin and Delete to someone else's message; Edit stays away, and Report
  // appears because it is not one's own.
  EXPECT_EQ(menuFor(bobs, true, true)->actionLabels(), (QStringList{"Reply", "Copy", "Pin", "Delete", "Report"}));
  EXPECT_TRUE(menu->actionRow("Delete")->destructive());
  EXPECT_TRUE(menu->actionRow("Pin")->icon().outlined) << "the outlined pin to pin";
  EXPECT_FALSE(menuFor(bobs.with(&Message::pinned, true), true, true)->actionRow("Unpin")->icon().outlined)
      << "the filled one to unpin";
  harness.signOut();
  menuFor(bobs, false, false);
  EXPECT_EQ(menu->actionLabels(), (QStringList{"Reply", "Copy", "Report"}));
  // Six quick reactions and "More emoji" make seven, and signed out they are all disabled.
  ASSERT_EQ(menu->reactionButtons().size(), 7);
  for (QWidget* button : menu->reactionButtons()) EXPECT_FALSE(button->isEnabled());
}

TEST_F(MessageMenuTest, ReplyCopyAndPinCloseTheMenuFirst) {
  const QString id = post(team, messageBy("ada", "Bring the cones"));
  menuFor(storedMessage(id), true, true);
  chooseInMenu("Reply");
  EXPECT_EQ(replies, 1);
  menuFor(storedMessage(id), true, true);
  chooseInMenu("Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "Bring the cones");
  // The message is read again for each menu, because the pinned flag in that copy decides between
  // "Pin" and "Unpin".
  menuFor(storedMessage(id), true, true);
  chooseInMenu("Pin");
  EXPECT_TRUE(storedMessage(id).pinned);
  menuFor(storedMessage(id), true, true);
  chooseInMenu("Unpin");
  EXPECT_FALSE(storedMessage(id).pinned);
  // One close for each of the four choices.
  EXPECT_EQ(closes, 4);
}

TEST_F(MessageMenuTest, AnEditOfOnlySpacesDoesNothingAndTheSameTextIsStampedAgain) {
  const QString id = post(team, messageBy("ada", "Kickoff 6"));
  menuFor(storedMessage(id), false, false);
  chooseInMenu("Edit");
  auto* prompt = sheetContent<core::ui::TextPromptView>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->field()->text(), "Kickoff 6");
  // The answer is blank rather than empty, so this covers the trimming as well as the check for
  // emptiness.
  prompt->field()->setText("    ");
  prompt->save();
  harness.settle();
  EXPECT_FALSE(storedMessage(id).editedAt) << "nothing written";

  // Moves the clock on, so that the stamp compared below can only come from the second save and
  // not from the time of posting.
  harness.advance(std::chrono::seconds(30));
  menuFor(storedMessage(id), false, false);
  chooseInMenu("Edit");
  sheetContent<core::ui::TextPromptView>()->save();
  harness.settle();
  EXPECT_EQ(storedMessage(id).text, "Kickoff 6");
  EXPECT_EQ(storedMessage(id).editedAt, seed.now());
}

TEST_F(MessageMenuTest, OnesOwnDeleteAsksNothingAManagerIsAskedByName) {
  const QString mine = post(team, messageBy("ada", "oops"));
  // Both rights are granted on purpose: being the sender must win over being a manager, so no
  // sheet may appear.
  menuFor(storedMessage(mine), true, true);
  chooseInMenu("Delete");
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_FALSE(seed.get("teams/t1/messages/" + mine).exists());

  seedMessages(team, {messageBy("bob", "rude")});
  // The first message is already deleted, so the front one is Bob's.
  const Message bobs = stored(team).front();
  menuFor(bobs, true, true);
  chooseInMenu("Delete");
  // Skips the sheet's first text and compares the next two, the question and its explanation.
  EXPECT_EQ(textsIn(sheet()).mid(1, 2),
            (QStringList{"Delete Bob's message?",
                         "This removes it for everyone and can't be undone. You're deleting it as a team manager."}));
  answer(true);
  EXPECT_TRUE(stored(team).empty());
}

TEST_F(MessageMenuTest, AReportIsStoredThenAcknowledged) {
  // Bob has to be the signed-in user to post his message; Cy then signs in to report it.
  harness.signIn("bob");
  const QString id = post(team, messageBy("bob", "mine"));
  harness.signIn("cy");
  menuFor(storedMessage(id), true, false);
  chooseInMenu("Report");
  EXPECT_EQ(textsIn(sheet()).mid(1, 2),
            (QStringList{"Report this message?", "Bob's message will be sent for review."}));
  answer(true);
  EXPECT_EQ(snackbar(), "Your report has been sent, and is under review.");
  const auto reports = harness.await(harness.trusted().collection("reports").get()).docs();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front().data().at("messageId"), docdb::Value(id));
  EXPECT_EQ(stored(team).front().text, "mine") << "the message itself is untouched";
}

TEST_F(MessageMenuTest, TheEmojiSheetTakesTheFirstCharacterAndWaitsOnASpace) {
  const QString id = post(team, messageBy("ada", "Win!"));
  // Opened explicitly because menuFor would use the default width of 600, and the sheet must stay
  // at the bottom on a wide page too.
  openPage(1100);
  menuFor(storedMessage(id), false, false);
  menu->reactionButtons().last()->setFocus();
  // The last button is "More emoji". It has no action row, so chooseInMenu cannot be used and the
  // menu pointer is cleared by hand.
  platform::testing::click(menu->reactionButtons().last());
  menu = nullptr;
  harness.settle();
  auto* picker = sheetContent<EmojiPickerSheet>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(sheet()->presentation().placement, core::ui::SheetPlacement::bottom) << "a bottom sheet, wide or not";
  picker->field()->setText(" ");
  harness.settle();
  ASSERT_NE(sheetContent<EmojiPickerSheet>(), nullptr) << "a blank keeps it open";
  // Two characters go in at once and only the first, "[", is stored as the reaction; the sheet
  // closes without a save.
  picker->field()->setText("[x");
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(storedMessage(id).reactions.at("["), QList<QString>{uid("ada")});
}

TEST_F(MessageMenuTest, RenamingToTheSameNameOrToSpacesWritesNothing) {
  // Keeps the provider listened to for the whole test, so its state can still be read after the
  // renames.
  const auto actions = platform::testing::keepListened(harness.container(), conversationActionsProvider);
  const auto id = harness.await(harness.container()
                                    .read(conversationActionsProvider.notifier())
                                    ->create(QString("Carpool"), {uid("bob"), uid("cy")}));
  ASSERT_TRUE(id);
  openPage();
  // Opens the prompt with "Carpool" as the current name, types the answer and saves, all up to the
  // point where nothing is left to run.
  const auto rename = [&](const QString& answer) {
    platform::async::spawn(promptRenameGroup(platform::state::FlowAnchor(page()), *id, "Carpool"), "rename");
    harness.settle();
    auto* prompt = sheetContent<core::ui::TextPromptView>();
    ASSERT_NE(prompt, nullptr);
    prompt->field()->setText(answer);
    prompt->save();
    harness.settle();
  };
  rename("Carpool");
  rename("   ");
  EXPECT_EQ(seed.get("conversations/" + *id).data().at("groupName"), docdb::Value("Carpool"));
  EXPECT_TRUE(actions.read().hasValue()) << "nothing ran";
  // Shows that the prompt can write at all, and that the name is trimmed: "  Vans " is stored as
  // "Vans".
  rename("  Vans ");
  EXPECT_EQ(seed.get("conversations/" + *id).data().at("groupName"), docdb::Value("Vans"));
}

TEST_F(MessageMenuTest, OnlyWebLinksOpen) {
  openPage();
  openMessageLink(page(), "https://example.com/map");
  openMessageLink(page(), "javascript:alert(1)");
  openMessageLink(page(), "file:///etc/passwd");
  // Of the three addresses just the https one reaches the launcher; the script and file schemes
  // are dropped without an error.
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened.front(), QUrl("https://example.com/map"));
}

}  // namespace
}  // namespace qv::chat::testing
