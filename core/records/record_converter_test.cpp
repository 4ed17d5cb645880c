/*
 * Runs the record converter through database calls, with a typed collection on one side and raw
 * document references on the other, so the tests see both what is stored and what is read back.
 * Each test opens its own database and waits for each task before the next step.
 */
#include "core/records/record_converter.h"

#include <gtest/gtest.h>

#include "platform/docdb/database.h"

namespace qv::core {
namespace {

namespace docdb = platform::docdb;
using platform::async::waitFor;

QV_ENUM(PlayerRole, coach, player);

struct Player {
  QString uid;
  QString name;
  PlayerRole role = PlayerRole::player;
  std::optional<int> number;
  // An unknown role reads as player, but a missing one still fails, since only whenUnknown is
  // given.
  QV_RECORD(Player, QV_KEY(uid), QV_F(name), QV_F(role).whenUnknown(PlayerRole::player), QV_F(number))
};

std::shared_ptr<docdb::Database> trustedDatabase() { return docdb::Database::open({})->trusted(); }

TEST(RecordConverterTest, WritesWithoutTheKeyAndReadsTheKeyFromTheDocumentId) {
  auto db = trustedDatabase();
  auto players = db->collection(QStringLiteral("teams/t1/players")).withConverter(records::converter<Player>());

  // The uid given here never reaches storage; the document path alone decides that it reads back
  // as u1.
  waitFor(
      players.doc(QStringLiteral("u1")).set(Player{.uid = QStringLiteral("ignored"), .name = QStringLiteral("Ada")}));

  const docdb::DocumentSnapshot raw = waitFor(db->doc(QStringLiteral("teams/t1/players/u1")).get());
  EXPECT_EQ(raw.data().count(QStringLiteral("uid")), 0u);
  EXPECT_TRUE(raw.data().at(QStringLiteral("number")).isNull());
  const auto read = waitFor(players.doc(QStringLiteral("u1")).get()).data();
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (Player{.uid = QStringLiteral("u1"), .name = QStringLiteral("Ada")}));
}

TEST(RecordConverterTest, AQueryReadsEveryDocumentAndABadOneFailsTheRead) {
  auto db = trustedDatabase();
  auto players = db->collection(QStringLiteral("players")).withConverter(records::converter<Player>());
  // Written through the raw reference because a typed write could not store "captain", which
  // PlayerRole lacks.
  waitFor(
      db->doc(QStringLiteral("players/a"))
          .set({{QStringLiteral("name"), QStringLiteral("Ann")}, {QStringLiteral("role"), QStringLiteral("captain")}}));
  EXPECT_EQ(waitFor(players.get()).records().at(0).role, PlayerRole::player);

  waitFor(db->doc(QStringLiteral("players/b")).set({{QStringLiteral("name"), 7}}));
  // The stored 7 is a whole number where a text belongs, and that one document fails the whole
  // query read instead of being skipped.
  EXPECT_THROW(waitFor(players.get()).records(), TypeError);
}

}  // namespace
}  // namespace qv::core
