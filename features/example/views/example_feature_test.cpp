// The example feature end to end, through every seam a feature plugs into:
// records and their converter, the repository, providers, a consumer view
// behind a route, a callable with its role check and the access rules.
#include <gtest/gtest.h>

#include "backend/example/example_server.h"
#include "core/composition/client_install.h"
#include "core/records/record_converter.h"
#include "features/example/state/board_providers.h"
#include "features/example/views/board_notes_view.h"
#include "features/example/views/example_client.h"
#include "platform/docdb/database.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::example {
namespace {

using platform::testing::codeOf;
using platform::testing::FeatureHarness;

class ExampleFeatureTest : public ::testing::Test {
 protected:
  ExampleFeatureTest() : harness({.serverFeatures = {&backend::example::installExampleServer}}) {
    ownerUid = harness.signIn(QStringLiteral("olive"));
    memberUid = harness.signIn(QStringLiteral("mia"));
    strangerUid = harness.signIn(QStringLiteral("hank"));
    join(ownerUid, BoardRole::owner);
    join(memberUid, BoardRole::member);
  }

  void join(const QString& uid, BoardRole role) {
    harness.await(harness.trusted()
                      .doc(boardMemberPath(QStringLiteral("b1"), uid))
                      .withConverter(core::records::converter<BoardMember>())
                      .set(BoardMember{.uid = uid, .role = role}));
  }
  BoardRepository repository() { return harness.container().read(boardRepositoryProvider); }
  BoardFunctionsRepository functions() { return harness.container().read(boardFunctionsRepositoryProvider); }
  QString addNote(const QString& uid, const QString& text) {
    return harness.await(repository().addNote(QStringLiteral("b1"), uid, text));
  }
  QString writeCode(platform::docdb::Map note) {
    return codeOf([&] { harness.await(harness.database().collection(boardNotesPath("b1")).add(std::move(note))); });
  }

  FeatureHarness harness;
  QString ownerUid, memberUid, strangerUid;
};

TEST_F(ExampleFeatureTest, ANoteShowsOnTheBoardRouteAndThePinReachesTheView) {
  core::ClientInstall install;
  installExampleClient(install);
  platform::router::Router router({.routes = install.routeTable({.path = QStringLiteral("/"), .builder = [](auto&) {
                                                                   return platform::router::Page{
                                                                       .widget = std::make_unique<QWidget>()};
                                                                 }})});
  auto* view = new platform::router::RouterView(router, &harness.root());
  harness.root().show();

  harness.signIn(QStringLiteral("olive"));
  const QString noteId = addNote(ownerUid, QStringLiteral("Bring the cones"));
  addNote(ownerUid, QStringLiteral("Arrive at nine"));
  router.go(router.namedLocation(QStringLiteral("board"), {{QStringLiteral("boardId"), QStringLiteral("b1")}}));
  harness.settle();

  auto* notes = dynamic_cast<BoardNotesView*>(view->currentPage());
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->shownLines(), (QStringList{"Arrive at nine", "Bring the cones"}));

  harness.await(functions().pinNote(QStringLiteral("b1"), noteId));
  EXPECT_EQ(notes->shownLines(), (QStringList{"Pinned: Bring the cones", "Arrive at nine"}));
}

TEST_F(ExampleFeatureTest, OnlyTheOwnerPinsAndAMissingNoteIsNotFound) {
  harness.signIn(QStringLiteral("mia"));
  const QString noteId = addNote(memberUid, QStringLiteral("Snacks rota"));

  EXPECT_EQ(codeOf([&] { harness.await(functions().pinNote(QStringLiteral("b1"), noteId)); }),
            QStringLiteral("permission-denied"));
  harness.signIn(QStringLiteral("hank"));
  EXPECT_EQ(codeOf([&] { harness.await(functions().pinNote(QStringLiteral("b1"), noteId)); }),
            QStringLiteral("permission-denied"));
  harness.signOut();
  EXPECT_EQ(codeOf([&] { harness.await(functions().pinNote(QStringLiteral("b1"), noteId)); }),
            QStringLiteral("unauthenticated"));

  harness.signIn(QStringLiteral("olive"));
  EXPECT_EQ(codeOf([&] { harness.await(functions().pinNote(QStringLiteral("b1"), QStringLiteral("gone"))); }),
            QStringLiteral("not-found"));
  EXPECT_EQ(codeOf([&] { harness.await(functions().pinNote(QStringLiteral("b1"), QStringLiteral("a/b"))); }),
            QStringLiteral("invalid-argument"));

  const auto stored = harness.await(harness.trusted().doc(boardNotesPath("b1") + "/" + noteId).get());
  EXPECT_FALSE(stored.data().at(QStringLiteral("pinned")).toBool());
}

TEST_F(ExampleFeatureTest, TheRulesRefuseAHostileClient) {
  harness.signIn(QStringLiteral("mia"));
  const QString noteId = addNote(memberUid, QStringLiteral("Kit list"));
  const QString notePath = boardNotesPath("b1") + "/" + noteId;
  auto readNote = [&] { harness.await(harness.database().doc(notePath).get()); };
  auto listNotes = [&] { harness.await(harness.database().collection(boardNotesPath("b1")).get()); };

  // A member may not pin by writing, nor write as someone else, nor write junk.
  EXPECT_EQ(writeCode({{"text", "Pinned by hand"}, {"authorUid", memberUid}, {"pinned", true}}), "permission-denied");
  EXPECT_EQ(writeCode({{"text", "Forged"}, {"authorUid", ownerUid}}), "permission-denied");
  EXPECT_EQ(writeCode({{"text", 42}, {"authorUid", memberUid}}), "permission-denied");

  // Nobody outside the board reads or lists its notes, signed in or not.
  harness.signIn(QStringLiteral("hank"));
  EXPECT_EQ(codeOf(readNote), "permission-denied");
  EXPECT_EQ(codeOf(listNotes), "permission-denied");
  EXPECT_EQ(writeCode({{"text", "Spam"}, {"authorUid", strangerUid}}), "permission-denied");
  harness.signOut();
  EXPECT_EQ(codeOf(readNote), "permission-denied");
  EXPECT_EQ(codeOf(listNotes), "permission-denied");

  harness.signIn(QStringLiteral("olive"));
  EXPECT_EQ(codeOf(readNote), "ok");
  EXPECT_EQ(codeOf(listNotes), "ok");
}

}  // namespace
}  // namespace qv::example
