// The chat screens on a router with the chat's people and the backend in
// one process (the send test also over the real server): sending and the
// unread flag, the coming-up strip, pinned rows, titles, the conversation
// list's tiles, renaming, starting conversations and the HQ card.
#include <gtest/gtest.h>

#include <QTest>

#include "backend/polls/polls_server.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/chat/state/conversation_providers.h"
#include "features/chat/views/composer/message_composer.h"
#include "features/chat/views/hq/team_chat_card.h"
#include "features/chat/views/list/thread_message_list.h"
#include "features/chat/views/screens/chat_panels.h"
#include "features/chat/views/screens/chat_screens.h"
#include "features/chat/views/screens/conversation_views.h"
#include "features/chat/views/thread/chat_screen_fixture.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "features/polls/views/poll_chat_card.h"
#include "features/polls/views/poll_option_row.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/views/event/event_chat_card.h"
#include "platform/testing/input/real_input.h"

namespace qv::chat::testing {
namespace {

using platform::router::Route;
using platform::testing::click;
using platform::testing::longPress;
using platform::testing::pressKey;
using platform::testing::typeInto;

Route routeTo(const QString& path, const QString& name, platform::router::PageBuilder builder) {
  return {.path = path, .name = name, .builder = std::move(builder)};
}

// The routes the tests navigate through. "/messages/new" stands ahead of
// "/messages/:conversationId", whose parameter would also fit the word "new". The "card" route
// builds a TeamChatCard from the team id in its path, so one test can open the card for several
// teams in turn.
std::vector<Route> chatRoutes() {
  return {routeTo("/teams/:teamId/chat", "chat", teamChatPage()),
          routeTo("/messages", "messages", conversationsPage()),
          routeTo("/messages/new", "newConversation", newConversationPage()),
          routeTo("/messages/:conversationId", "dmChat", conversationPage()),
          labelledChatRoute("/teams/:teamId/players/:uid", "player-detail"),
          routeTo("/card/:teamId", "card",
                  [](const platform::router::RouteState& state) {
                    return platform::router::Page{
                        .widget = std::make_unique<TeamChatCard>(state.pathParameter(QStringLiteral("teamId")))};
                  }),
          labelledChatRoute("/start", "start")};
}

// Base of the router tests. It holds no router until the first open(), and the helpers below seed
// documents before that call, so a test can lay out its data first and then watch a page build
// itself from it.
class ChatScreensTest : public ChatScreenFixture {
 protected:
  // The default argument lets plain TEST_F tests run with remote off, while ChatSendTest passes
  // its parameter through. The polls server is installed here because several tests read and tick
  // polls inside the chat screen.
  explicit ChatScreensTest(bool remote = false)
      : ChatScreenFixture(remote, {}, {&backend::polls::installPollsServer}) {}

  // Opens a page with "/start" beneath it, so the stack is two deep however often a test calls
  // this. The width counts on the first call alone, since that call starts the router; a later
  // change of width has to resize the root, as the coming-up test does.
  void open(const QString& location, int width = 600) {
    if (!router) startRouter(chatRoutes(), width);
    go("/start");
    router->push(location);
    harness.settle();
  }
  // Returns null when the current page is of another type, which lets a test assert that
  // navigation ended where it should. Ask again after each navigation rather than keep the
  // pointer, because it belongs to the page that was current at the time.
  template <class Screen>
  Screen* screen() const {
    return dynamic_cast<Screen*>(page());
  }
  // Changes the signed-in user without navigating. Tests call open() afterwards to get a page
  // opened as that user.
  void asUser(const char* name) {
    harness.signIn(QString::fromLatin1(name));
    harness.settle();
  }
  // An open multiple-choice poll by bob, p1 of team t1, nobody has voted in.
  void seedOpenPoll() {
    // voteCounts needs one entry per option, so three options come with three zeros. A row clicked
    // in this poll shows up in the form's pending list, which is what the tests follow across
    // renders.
    const polls::Poll poll{.question = "Kit colour?",
                           .options = {"Red", "Blue", "Green"},
                           .allowMultiple = true,
                           .voteCounts = {0, 0, 0},
                           .createdBy = uid("bob"),
                           .createdAt = seed.now()};
    // Awaited, so the poll is stored before the test opens a screen that should show it.
    harness.await(harness.trusted().doc("teams/t1/polls/p1").set(core::toData(poll)));
  }
  // Stores a conversation and returns its id. Without extras it is a direct one between ada and
  // bob, with no name, no last message and no seen marks; a test passes just the fields it cares
  // about.
  QString conversation(docdb::Map extra) {
    docdb::Map data{{"participantUids", docdb::Array{uid("ada"), uid("bob")}},
                    {"participants", docdb::Array{docdb::Map{{"uid", uid("ada")}, {"displayName", "Ada"}},
                                                  docdb::Map{{"uid", uid("bob")}, {"displayName", "Bob"}}}},
                    {"isGroup", false},
                    {"createdBy", uid("ada")},
                    {"createdAt", teams::testing::stamp(seed.now())}};
    // insert_or_assign lets an extra replace a default of the same key. A plain insert would keep
    // the default, so {"isGroup", true} would still give a direct conversation.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    // Ids run c1, c2 and so on within one test, so two calls never write over the same document.
    const QString id = QStringLiteral("c%1").arg(++conversations);
    seed.set("conversations/" + id, std::move(data));
    return id;
  }

  // Starts again at 0 for each test, because GoogleTest builds a new fixture object every time.
  int conversations = 0;
};

// Runs its tests once per parameter value. GoogleTest sets the parameter before constructing the
// fixture, so GetParam() can already be used in the constructor to choose the backend.
class ChatSendTest : public ChatScreensTest, public ::testing::WithParamInterface<bool> {
 protected:
  ChatSendTest() : ChatScreensTest(GetParam()) {}
};

TEST_P(ChatSendTest, AMessageSentInTheTeamChatReachesTheOtherMemberAndRaisesTheirFlag) {
  // Bob's flag starts as an explicit false, so finding true later shows that sending the message
  // changed it.
  seed.set("teams/t1/unread/" + uid("bob"), {{"chat", false}});
  open("/teams/t1/chat");
  auto* chat = screen<TeamChatScreen>();
  ASSERT_NE(chat, nullptr);
  chat->composer()->editor()->setPlainText(QStringLiteral("Bring the cones"));
  chat->composer()->send();
  harness.settle();
  // Reads the stored thread rather than the list on screen, so this checks what was written,
  // including the sender's name that the test never typed.
  const std::vector<Message> sent = stored(MessageThread::ofTeam("t1"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().text, "Bring the cones");
  EXPECT_EQ(sent.front().senderName, "Ada");
  // The flag may arrive after the message itself, so this looks up to 50 times with 20 ms between,
  // about one second in all, and stops as soon as the document matches. The expectation that
  // follows reads it once more, so running out of time is reported as a failure with the value
  // found.
  for (int i = 0; i < 50 && seed.get("teams/t1/unread/" + uid("bob")).data() != docdb::Map{{"chat", true}}; ++i)
    QTest::qWait(20);
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid("bob")).data(), (docdb::Map{{"chat", true}}));

  // The second half is the receiving side: the same thread opened by bob must list the one
  // message.
  asUser("bob");
  open("/teams/t1/chat");
  ASSERT_EQ(screen<TeamChatScreen>()->messageList()->shownMessages().size(), 1u);
  EXPECT_EQ(screen<TeamChatScreen>()->messageList()->shownMessages().front().text, "Bring the cones");
}
// The name generator turns the parameter into a readable suffix, so the runs end in "embedded" and
// "remote" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Backends, ChatSendTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "remote" : "embedded"; });

TEST_F(ChatScreensTest, TypingAnAtSignAndANameOffersTheMatchingTeammate) {
  // 1100 is above ThreadScreen::kWideWidth (840), so this runs on the wide layout, unlike open()'s
  // default of 600.
  open("/teams/t1/chat", 1100);
  auto* chat = screen<TeamChatScreen>();
  ASSERT_NE(chat, nullptr);
  chat->composer()->editor()->setFocus();
  // Typed key by key, so the composer sees the text grow as it does for a user. "@bo" is a prefix
  // of bob's name, and the offered row is found by his uid.
  QTest::keyClicks(chat->composer()->editor(), QStringLiteral("Ask @bo"));
  harness.settle();
  auto* offered = chat->composer()->findChild<QWidget*>("mention_" + uid("bob"));
  ASSERT_NE(offered, nullptr);
  EXPECT_TRUE(offered->isVisible());
  EXPECT_GT(offered->height(), 0);
  // The row is not clipped away by a panel sized before its rows were shown.
  EXPECT_EQ(offered->visibleRegion().boundingRect().size(), offered->size());
}

TEST_F(ChatScreensTest, TheComingUpStripShowsUnansweredCardsAndCollapsedMarksThemNew) {
  schedule::testing::EventSeeds events(harness);
  // The team document names s1 as its current season, and the season and events below are stored
  // under that same id.
  seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
  seed.season("t1", "s1", 1);
  events.event("t1", "s1", "Practice", events.today(18, 1));
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "hello", 1)});
  open("/teams/t1/chat");
  auto* chat = screen<TeamChatScreen>();
  ASSERT_NE(chat->comingUp(), nullptr);
  EXPECT_FALSE(chat->comingUp()->showsNew());  // expanded: seen at once
  // The summary joins the event's title and the poll note with a dot. Either part may be missing,
  // and then the separator goes too.
  EXPECT_EQ(comingUpSummary(schedule::TeamEvent{.title = "Practice"}, true), "Practice · 1 open poll");
  EXPECT_EQ(comingUpSummary(std::nullopt, true), "1 open poll");
  EXPECT_EQ(comingUpSummary(schedule::TeamEvent{.title = "Practice"}, false), "Practice");

  // Collapsed, a new event is marked NEW until the strip is opened again.
  tap(chat->comingUp()->toggleButton());
  // This event comes before "Practice" and so takes its place as the next one. That is a change
  // while the strip is collapsed, which is what raises the NEW mark.
  events.event("t1", "s1", "Earlier", events.today(9, 1));
  harness.settle();
  ASSERT_NE(chat->comingUp(), nullptr);
  EXPECT_TRUE(chat->comingUp()->showsNew());
  tap(chat->comingUp()->toggleButton());
  harness.settle();
  EXPECT_FALSE(chat->comingUp()->showsNew());

  // Answered, the strip goes; the wide side panel still has the event.
  events.rsvp("t1", "s1", "Earlier", uid("ada"), "going");
  harness.settle();
  // "Practice" is still unanswered here, yet the strip is expected to be gone: it follows the next
  // event and does not move on to the one after it once that has been answered.
  EXPECT_EQ(chat->comingUp(), nullptr);
  // Growing from 600 to 1100 crosses kWideWidth, so the same screen changes layout and gains its
  // side panel without being opened again.
  harness.root().resize(1100, 800);
  harness.settle();
  ASSERT_NE(chat->sidePanel(), nullptr);
  EXPECT_TRUE(textsIn(chat->sidePanel()).contains("Earlier"));
}

TEST_F(ChatScreensTest, AVoteBeingTickedInTheComingUpStripOutlivesARender) {
  seedOpenPoll();
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "Vote!", 1)});
  open("/teams/t1/chat");
  auto* chat = screen<TeamChatScreen>();
  ASSERT_NE(chat->comingUp(), nullptr);
  // A QPointer turns null when its object is destroyed, so the later check can tell a kept card
  // from a rebuilt one; a raw pointer would dangle. The child is looked up by object name as a
  // QWidget and then cast to its C++ type.
  QPointer<polls::PollChatCard> card =
      dynamic_cast<polls::PollChatCard*>(chat->comingUp()->findChild<QWidget*>("poll_chat_card"));
  ASSERT_TRUE(card) << textsIn(chat->comingUp()).join("|").toStdString();
  ASSERT_EQ(card->form()->rows().size(), 3u);
  click(card->form()->rows()[1]);
  // Pending holds zero-based option indexes, so clicking rows()[1], "Blue", gives {1}.
  ASSERT_EQ(card->form()->pending(), QList<qint64>{1});

  // Something else on the screen changes: a pinned message arrives.
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "Pinned news", 5).with(&Message::pinned, true)});
  harness.settle();
  ASSERT_NE(chat->pinnedRow(), nullptr) << "the screen rendered";
  ASSERT_TRUE(card) << "the strip and its card stay";
  EXPECT_EQ(card->form()->pending(), QList<qint64>{1});
}

// The strip with the next event and a poll being ticked: a teammate's
// answer and then the user's own reach it in place. The strip and the
// poll's ticks stay; the event card takes the new tally, then goes once
// the user has answered.
TEST_F(ChatScreensTest, TheComingUpStripTakesAnswersInPlace) {
  schedule::testing::EventSeeds events(harness);
  seed.team("t1", {{"name", "Otters"}, {"currentSeasonId", "s1"}});
  seed.season("t1", "s1", 1);
  // Three roster entries set the total for the availability bar: with bob alone going, its label
  // reads "1/3".
  for (const char* name : {"ada", "bob", "cy"}) seed.rosterEntry("t1", "s1", uid(name));
  events.event("t1", "s1", "Practice", events.today(18, 1));
  seedOpenPoll();
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "hello", 1)});
  open("/teams/t1/chat");
  auto* chat = screen<TeamChatScreen>();
  QPointer<ComingUpStrip> strip = chat->comingUp();
  ASSERT_TRUE(strip);
  QPointer<schedule::EventChatCard> eventCard = strip->findChild<schedule::EventChatCard*>("event_chat_card");
  QPointer<polls::PollChatCard> pollCard =
      dynamic_cast<polls::PollChatCard*>(strip->findChild<QWidget*>("poll_chat_card"));
  ASSERT_TRUE(eventCard && pollCard);
  click(pollCard->form()->rows()[1]);
  ASSERT_EQ(pollCard->form()->pending(), QList<qint64>{1});

  events.rsvp("t1", "s1", "Practice", uid("bob"), "going");
  harness.settle();
  ASSERT_EQ(chat->comingUp(), strip.data()) << "the strip stays";
  ASSERT_TRUE(eventCard) << "the same event's card stays";
  // (The bar has no meta-object of its own: found by cast, not by class.)
  core::ui::AvailabilityBar* bar = nullptr;
  // The card can hold bars that are hidden at the moment, so this picks one that is visible
  // relative to the card. isVisibleTo leaves out whether the windows around the card are shown.
  for (QWidget* widget : eventCard->findChildren<QWidget*>()) {
    auto* shown = dynamic_cast<core::ui::AvailabilityBar*>(widget);
    if (shown && shown->isVisibleTo(eventCard)) bar = shown;
  }
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->label(), "1/3");
  EXPECT_EQ(pollCard->form()->pending(), QList<qint64>{1});

  // The user answers from the card: the event leaves the strip, the poll stays.
  const std::vector<schedule::RsvpPart>& parts = eventCard->rsvpControl()->parts();
  // parts() and buttons() are taken to be in the same order. Checking that the first part is
  // "going" makes sure the click below on the first button gives that answer.
  ASSERT_EQ(parts.front().answer, schedule::RsvpStatus::going);
  click(eventCard->rsvpControl()->buttons().front());
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1/seasons/s1/events/Practice/rsvps/" + uid("ada")).data().at("status").toString(),
            "going");
  ASSERT_EQ(chat->comingUp(), strip.data());
  // Either outcome passes, a destroyed card or a hidden one. The null test comes first so that a
  // destroyed card is never dereferenced.
  EXPECT_TRUE(!eventCard || !eventCard->isVisibleTo(strip)) << "answered, the event leaves the strip";
  ASSERT_TRUE(pollCard);
  EXPECT_EQ(pollCard->form()->pending(), QList<qint64>{1});
}

// A message arriving while the user stands on the strip: the strip above
// the messages keeps its focus (it is not hidden and shown again).
TEST_F(ChatScreensTest, ANewMessageLeavesTheFocusInTheComingUpStrip) {
  const polls::Poll poll{.question = "Kit colour?",
                         .options = {"Red", "Blue"},
                         .allowMultiple = true,
                         .voteCounts = {0, 0},
                         .createdBy = uid("bob"),
                         .createdAt = seed.now()};
  harness.await(harness.trusted().doc("teams/t1/polls/p1").set(core::toData(poll)));
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "hello", 1)});
  open("/teams/t1/chat");
  auto* chat = screen<TeamChatScreen>();
  ASSERT_NE(chat->comingUp(), nullptr);
  auto* card = dynamic_cast<polls::PollChatCard*>(chat->comingUp()->findChild<QWidget*>("poll_chat_card"));
  ASSERT_NE(card, nullptr);
  QPointer<QWidget> row = card->form()->rows()[0];
  click(row);
  // Without this the final check would mean nothing: the click has to give the row focus before
  // the test can show that it keeps it.
  ASSERT_TRUE(row->hasFocus());

  seedMessages(MessageThread::ofTeam("t1"), {messageBy("cy", "on my way", 2)});
  harness.settle();
  // Waits for proof that the second message reached the list. Otherwise the focus could survive
  // simply because nothing had been updated yet.
  ASSERT_EQ(chat->messageList()->shownMessages().size(), 2u);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->hasFocus());
}

TEST_F(ChatScreensTest, OnlyStaffSeeUnpinOnTheTeamsPinnedRowAndTheTitleIsTheTeamsName) {
  Message pinned = messageBy("bob", "Bus leaves at 7", 1);
  pinned.pinned = true;
  seedMessages(MessageThread::ofTeam("t1"), {pinned});
  asUser("bob");
  // Opened after signing in as bob, who gets the pinned row without an unpin button. Cy, in the
  // second half, gets both, and unpinning is then checked in the stored message rather than on
  // screen.
  open("/teams/t1/chat");
  ASSERT_NE(screen<TeamChatScreen>()->pinnedRow(), nullptr);
  EXPECT_EQ(screen<TeamChatScreen>()->pinnedRow()->unpinButton(), nullptr);
  EXPECT_EQ(screen<TeamChatScreen>()->barTitle(), "Otters");

  asUser("cy");
  open("/teams/t1/chat");
  ASSERT_NE(screen<TeamChatScreen>()->pinnedRow(), nullptr);
  ASSERT_NE(screen<TeamChatScreen>()->pinnedRow()->unpinButton(), nullptr);
  tap(screen<TeamChatScreen>()->pinnedRow()->unpinButton());
  EXPECT_FALSE(stored(MessageThread::ofTeam("t1")).front().pinned);

  // Without its team document the bar reads "Team chat".
  open("/teams/t9/chat");
  EXPECT_EQ(screen<TeamChatScreen>()->barTitle(), "Team chat");
}

TEST(ChatSidePanelTest, TheNewestThreePinnedAndATallyOverEveryAnswer) {
  std::vector<Message> pinned;
  // Five pinned messages with the texts "0" to "4", two more than the panel shows.
  for (int i = 0; i < 5; ++i) pinned.push_back(Message{.senderName = "Ada", .text = QString::number(i)});
  const schedule::RsvpTally tally{.inCount = 5, .maybeCount = 2, .outCount = 3, .noReplyCount = 4};
  const ChatSidePanel panel(pinned, schedule::TeamEvent{.title = "Game"}, tally, std::nullopt, nullptr);
  EXPECT_EQ(panel.shownPinned(), 3);
  auto* bar = panel.findChild<core::ui::AvailabilityBar*>("side_panel_tally");
  ASSERT_NE(bar, nullptr);
  // The total takes in every kind of reply and the missing ones: 5 + 2 + 3 + 4 = 14, of which 5
  // are in.
  EXPECT_EQ(bar->label(), "5/14");
  // The three who are out count towards the 14 but get no share of the bar.
  EXPECT_EQ(bar->shares().out, 0);
}

TEST(ConversationTitles, TitlesAndUnreadMarks) {
  const ConversationParticipant me{.uid = "me", .displayName = "Me"};
  Conversation direct{.participants = {me, {.uid = "u2"}}};
  // A direct conversation is titled after the other participant. An empty name, or nobody else
  // being there at all, gives the same fallback text.
  EXPECT_EQ(conversationTitle(direct, "me"), "Unnamed player");
  EXPECT_EQ(conversationTitle(Conversation{.participants = {me}}, "me"), "Unnamed player");
  direct.participants[1].displayName = "Bob";
  EXPECT_EQ(conversationTitle(direct, "me"), "Bob");
  Conversation group{.isGroup = true};
  EXPECT_EQ(conversationTitle(group, "me"), "Group chat");
  group.groupName = "Keepers";
  EXPECT_EQ(conversationTitle(group, "me"), "Keepers");
  // No entry for the user counts as read. Only an explicit false marks the conversation unread, so
  // older or partly filled documents raise no dot.
  EXPECT_FALSE(isConversationUnread(direct, "me"));
  direct.participantsSeen["me"] = false;
  EXPECT_TRUE(isConversationUnread(direct, "me"));
  direct.participantsSeen["me"] = true;
  EXPECT_FALSE(isConversationUnread(direct, "me"));
}

TEST_F(ChatScreensTest, TheListsTilesAreBoldWithADotOnlyWhenUnreadAndOpenTheConversation) {
  const QString unread = conversation({{"participantsSeen", docdb::Map{{uid("ada"), false}}},
                                       {"lastMessage", "See you there"},
                                       {"dateOfLastMessage", teams::testing::stamp(seed.now())}});
  // The second conversation is already seen, a minute older and has no lastMessage, so it supplies
  // both the tile without a dot and the "No messages yet" text.
  conversation({{"participantsSeen", docdb::Map{{uid("ada"), true}}},
                {"dateOfLastMessage", teams::testing::stamp(seed.now().addSeconds(-60))}});
  open("/messages");
  const auto tiles = page()->findChildren<ConversationTile*>();
  ASSERT_EQ(tiles.size(), 2);
  int unreadTiles = 0;
  for (ConversationTile* tile : tiles) {
    // Both tiles carry bob's name because ada is the one reading.
    EXPECT_EQ(tile->title(), "Bob");
    if (tile->showsUnread()) ++unreadTiles;
  }
  EXPECT_EQ(unreadTiles, 1);
  EXPECT_TRUE(textsIn(page()).contains("No messages yet"));
  ConversationTile* first = page()->findChild<ConversationTile*>("conversation_" + unread);
  ASSERT_NE(first, nullptr);
  tap(first);
  EXPECT_EQ(router->routeName(), "dmChat");
  EXPECT_EQ(screen<ConversationScreen>()->barTitle(), "Bob");
}

TEST_F(ChatScreensTest, AGroupIsRenamedFromItsHeaderAndADirectConversationHasNoRename) {
  const QString direct = conversation({});
  open("/messages/" + direct);
  EXPECT_EQ(screen<ConversationScreen>()->renameButton(), nullptr);

  const QString group = conversation({{"isGroup", true}});
  open("/messages/" + group);
  auto* chat = screen<ConversationScreen>();
  EXPECT_EQ(chat->barTitle(), "Group chat");
  ASSERT_NE(chat->renameButton(), nullptr);
  tap(chat->renameButton());
  auto* prompt = sheetContent<core::ui::TextPromptView>();
  ASSERT_NE(prompt, nullptr);
  // The field starts from the stored group name, which is empty here, and not from the "Group
  // chat" text that the bar shows in its place.
  EXPECT_EQ(prompt->field()->text(), "");
  prompt->field()->setText(QStringLiteral("Keepers"));
  prompt->save();
  harness.settle();
  EXPECT_EQ(seed.get("conversations/" + group).data().at("groupName"), docdb::Value("Keepers"));

  // A failure reads as the rename's (the document is gone, so the update fails).
  seed.remove("conversations/" + group);
  EXPECT_FALSE(
      harness.await(harness.container().read(conversationActionsProvider.notifier())->rename(group, "Gloves")));
  EXPECT_EQ(snackbar(), "Couldn't rename the group. Try again.");
}

TEST_F(ChatScreensTest, ATapStartsADirectConversationInPlaceOfThePickerAndNextNamesAGroup) {
  open("/messages/new");
  auto* picker = screen<NewConversationScreen>();
  ASSERT_NE(picker, nullptr);
  // Searches the current page at every call, so the lambda still finds the right rows after the
  // picker has been opened a second time.
  const auto row = [this](const char* name) { return page()->findChild<ParticipantPickerRow*>("person_" + uid(name)); };
  ASSERT_NE(row("bob"), nullptr);
  EXPECT_TRUE(
      textsIn(picker).contains("Tap someone to message them, or tap their circle (or hold them) to start a group."))
      << "the way to a group is told";
  // The point is given explicitly because a row has two targets: this spot starts a direct
  // conversation, while the circle, clicked further down, begins a group.
  click(row("bob"), QPoint(40, row("bob")->height() / 2));
  ASSERT_EQ(router->routeName(), "dmChat");
  ASSERT_EQ(router->stack().size(), 2u);  // "/start" below: the picker is gone

  open("/messages/new");
  picker = screen<NewConversationScreen>();
  click(row("bob"), row("bob")->circleRect().center());
  EXPECT_EQ(picker->selection(), QSet<QString>{uid("bob")}) << "the circle begins a group, it opens nothing";
  EXPECT_EQ(router->routeName(), "newConversation");
  // One selected person is not yet a group, so there is no Next button; it appears with the second
  // and carries the count.
  EXPECT_EQ(picker->nextButton(), nullptr);
  // Holding 150 ms beyond the threshold leaves room for timer delay, so the press is not taken for
  // a tap.
  longPress(row("cy"), ParticipantPickerRow::kLongPressMs + 150);
  EXPECT_EQ(picker->selection(), (QSet<QString>{uid("bob"), uid("cy")})) << "so does holding a person";
  ASSERT_NE(picker->nextButton(), nullptr);
  EXPECT_EQ(picker->nextButton()->label(), "Next (2)");
  click(picker->nextButton());
  auto* prompt = sheetContent<core::ui::TextPromptView>();
  ASSERT_NE(prompt, nullptr);
  const auto* create = dynamic_cast<core::ui::Pressable*>(prompt->saveButton());
  ASSERT_NE(create, nullptr);
  EXPECT_FALSE(create->hasAction()) << "an empty name creates nothing and closes nothing";
  typeInto(prompt->field(), "  ");
  EXPECT_FALSE(create->hasAction());
  pressKey(Qt::Key_Return);
  // Comparing with the earlier pointer shows that the same sheet is still open, with no second one
  // in its place.
  ASSERT_EQ(sheetContent<core::ui::TextPromptView>(), prompt) << "nor does the done key";
  typeInto(prompt->field(), "Defence");
  click(prompt->saveButton());
  ASSERT_EQ(router->routeName(), "dmChat");
  // The new conversation's id is known only from the page that was opened, so it is read from the
  // route and used to find the stored document.
  const QString id = router->pathParameters().value("conversationId");
  const docdb::Map stored = seed.get("conversations/" + id).data();
  EXPECT_EQ(stored.at("groupName"), docdb::Value("Defence"));
  EXPECT_EQ(stored.at("isGroup"), docdb::Value(true));
}

TEST_F(ChatScreensTest, TheHqCardSaysNoMessagesYetBeforeItsFirstSnapshot) {
  // The thread does have a message, so the text below comes from the card not having received
  // anything yet, not from an empty thread.
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "one", 1)});
  TeamChatCard card("t1");  // not shown yet: its stream has not started
  EXPECT_TRUE(textsIn(&card).contains("No messages yet."));
}

TEST_F(ChatScreensTest, TheHqCardShowsTheTwoNewestOrSaysWhyNot) {
  // Starts the router once and then goes to the card's route, returning the card of the page now
  // shown. Going replaces the stack, which is why the later stack size is 1.
  const auto card = [this](const QString& teamId) {
    if (!router) startRouter(chatRoutes());
    go("/card/" + teamId);
    return screen<TeamChatCard>();
  };
  TeamChatCard* shown = card("t1");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->shownState(), "empty");
  EXPECT_TRUE(textsIn(shown).contains("No messages yet."));

  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "one", 1)});
  harness.settle();
  EXPECT_EQ(shown->shownMessages().size(), 1u);
  seedMessages(MessageThread::ofTeam("t1"), {messageBy("bob", "two", 2), messageBy("cy", "three", 3)});
  harness.settle();
  // Three messages are stored by now and the card keeps the two newest, newest first, so "one" has
  // dropped out.
  ASSERT_EQ(shown->shownMessages().size(), 2u);
  EXPECT_EQ(shown->shownMessages().front().text, "three");
  // The colour follows the uid, not the name, and the same in every run.
  EXPECT_EQ(chatPreviewColor(uid("bob")), chatPreviewColor(uid("bob")));
  // Spells out the rule: the absolute value of the name hash, modulo 4, picks the palette entry.
  // Converting to 64 bits first matters for a 32-bit hash, since the absolute value of -2147483648
  // does not fit in 32 bits.
  EXPECT_EQ(chatPreviewColor("u1"),
            QColor::fromRgba(kChatPreviewPalette[size_t(std::llabs(qint64(core::ui::stableNameHash("u1"))) % 4)]));
  // A message without text says what it carries, never a blank line.
  const auto carrying = [](QList<MessageAttachment> attachments) {
    return chatPreviewText(Message{.text = "", .attachments = std::move(attachments)});
  };
  EXPECT_EQ(carrying({{.id = "a", .type = AttachmentType::image}}), "Photo");
  EXPECT_EQ(carrying({{.id = "a", .type = AttachmentType::video}}), "Video");
  EXPECT_EQ(carrying({{.id = "a", .type = AttachmentType::file, .fileName = "Rota.pdf"}}), "Rota.pdf");
  // One attachment is described by its type or file name; from two on, the count replaces both,
  // whatever the types are.
  EXPECT_EQ(carrying({{.id = "a"}, {.id = "b", .type = AttachmentType::file}}), "2 attachments");
  seedMessages(
      MessageThread::ofTeam("t1"),
      {messageBy("cy", "", 4)
           .with(&Message::attachments, QList<MessageAttachment>{{.id = "a", .type = AttachmentType::image}})});
  harness.settle();
  ASSERT_FALSE(shown->findChildren<TeamChatPreviewRow*>().isEmpty());
  EXPECT_EQ(chatPreviewText(shown->shownMessages().front()), "Photo");
  // Surrounding blanks are dropped before the first letter is taken and put in upper case, so a
  // name of blanks alone has no letter and falls back to "?".
  EXPECT_EQ(chatPreviewInitial("   "), "?");
  EXPECT_EQ(chatPreviewInitial(" bob"), "B");

  tap(shown->openButton());
  EXPECT_EQ(router->routeName(), "chat");
  EXPECT_EQ(router->stack().size(), 1u);  // went, not pushed
  // So does a click anywhere on the card.
  shown = card("t1");
  QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(30, 12));
  harness.settle();
  EXPECT_EQ(router->routeName(), "chat");

  // Ada is not on t9's team: the stream is refused.
  seed.team("t9", {{"name", "Strangers"}});
  // The team document exists this time, so what the card reports is the refused stream and not a
  // missing team.
  shown = card("t9");
  EXPECT_EQ(shown->shownState(), "error");
  EXPECT_TRUE(textsIn(shown).contains(TeamChatCard::membersOnlyText()));
}

}  // namespace
}  // namespace qv::chat::testing
