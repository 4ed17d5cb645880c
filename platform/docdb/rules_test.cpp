/*
 * Tests the access rules through a real database session, and the pattern matching on its own. The
 * fixture opens a database whose caller is a FixedIdentity, installs sample rules and seeds data
 * through a trusted session that the rules do not bind. Tests then act as the caller through `db`,
 * switch users with setUid(), and use `admin` to write or check what the caller may not. Live
 * queries are recorded, and settle() runs before their results are read.
 */
#include "platform/docdb/docdb_fixture.h"

namespace qv::platform::docdb {
namespace {

using testing::codeOf;
using testing::idsOf;
using testing::Recorder;
using testing::settle;
using testing::waitFor;

// Sample rules in the shape features write them: a user reads and writes
// only their own profile; team members (teams/{t}/members/{uid}) list their
// team's messages and post only under their own uid; a team's notes are
// listed by its members, each member seeing only the notes they own.
class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DatabaseOptions options;
    options.identity = identity;
    db = Database::open(options);
    Rules& rules = db->rules();
    // The rule names neither List nor Delete, so even a profile's owner can do neither.
    rules.allow("users/{uid}", {Access::Get, Access::Create, Access::Update},
                [](const AccessRequest& r) { return r.uid && *r.uid == r.params.value("uid"); });
    // Membership is the existence of the member document, whatever it holds; the ones seeded below
    // are empty. The uid is tested first because it is dereferenced to build the path.
    const auto member = [](const AccessRequest& r) {
      return r.uid && r.document("teams/" + r.params.value("teamId") + "/members/" + *r.uid).has_value();
    };
    rules.allow("teams/{teamId}/messages/{messageId}", {Access::Get, Access::List}, member);
    // member() comes first in the condition, so *r.uid is read only when there is a caller.
    rules.allow("teams/{teamId}/messages/{messageId}", {Access::Create},
                [member](const AccessRequest& r) { return member(r) && r.incoming->at("senderUid") == Value(*r.uid); });
    // A note without an "owner" field belongs to nobody and stays hidden; count() is asked before
    // at() for that reason.
    const auto owned = [](const AccessRequest& r) {
      return r.stored && r.stored->count("owner") && r.stored->at("owner") == Value(*r.uid);
    };
    // Two stages: member decides once whether the team's notes may be listed, then owned picks the
    // notes that the caller sees.
    rules.allowList("teams/{teamId}/notes/{noteId}", member, owned);
    rules.allow("teams/{teamId}/notes/{noteId}", {Access::Get}, owned);
    admin = db->trusted();
    admin->declareSearchIndex("notes", {"text"});
    // u1 and u3 belong to team t1. The tests use u2 as the outsider, so it must not be added here.
    for (const char* uid : {"u1", "u3"}) waitFor(admin->doc(QStringLiteral("teams/t1/members/") + uid).set({}));
    waitFor(admin->doc("teams/t1/messages/m1").set({{"senderUid", "u1"}}));
  }

  // Writes through the trusted session, as no rule lets a caller create notes. The owner is set
  // last and replaces any "owner" already in `fields`.
  void note(const QString& id, const QString& owner, Map fields) {
    fields["owner"] = owner;
    waitFor(admin->doc("teams/t1/notes/" + id).set(fields));
  }

  // Shared with the open database, so a test changes the caller of a running session by calling
  // setUid() on this object. Each test starts as u1.
  std::shared_ptr<FixedIdentity> identity = std::make_shared<FixedIdentity>(QStringLiteral("u1"));
  std::shared_ptr<Database> db;
  std::shared_ptr<Database> admin;
};

TEST_F(RulesTest, AllowsWhatARuleAllowsAndDeniesTheRest) {
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").set({{"name", "Ana"}})); }), "ok");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").get()); }), "ok");
  // users/u2 was never written, yet the answer is a denial and not a missing document, so the
  // caller does not learn which it is.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u2").get()); }), "permission-denied");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u2").set({{"name", "x"}})); }), "permission-denied");
  // No rule allows deleting a profile or reading another collection.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").deleteDocument()); }), "permission-denied");
  // Being a member of t1 opens its messages and notes, but no pattern here matches the team
  // document itself.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/t1").get()); }), "permission-denied");
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("users").get()); }), "permission-denied");
  // Without a uid the profile rule fails on its first test, even for a profile that was readable a
  // moment ago.
  identity->setUid(std::nullopt);
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u1").get()); }), "permission-denied");
}

TEST_F(RulesTest, RulesSeeTheIncomingDataAndADeniedBatchWritesNothing) {
  const Map mine{{"senderUid", "u1"}};
  const Map forged{{"senderUid", "u2"}};
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/t1/messages/m2").set(mine)); }), "ok");
  WriteBatch batch = db->batch();
  // The first write would pass by itself and only the second breaks the sender rule, so the check
  // on m3 shows that the batch fails as a whole.
  batch.set(db->doc("teams/t1/messages/m3"), mine).set(db->doc("teams/t1/messages/m4"), forged);
  EXPECT_EQ(codeOf([&] { waitFor(batch.commit()); }), "permission-denied");
  EXPECT_FALSE(waitFor(admin->doc("teams/t1/messages/m3").get()).exists());
}

TEST_F(RulesTest, ListAccessComesFromThePathAndTheCaller) {
  // The one message is m1 from the fixture.
  EXPECT_EQ(waitFor(db->collection("teams/t1/messages").get()).size(), 1u);
  identity->setUid(QStringLiteral("u2"));  // no member of t1
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("teams/t1/messages").get()); }), "permission-denied");
  // The member rule refuses before any note is looked at, so an outsider gets an error here and
  // not an empty list.
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("teams/t1/notes").get()); }), "permission-denied");
  identity->setUid(std::nullopt);
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("teams/t1/messages").get()); }), "permission-denied");
  // No rule covers these at all.
  identity->setUid(QStringLiteral("u1"));
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("teams").get()); }), "permission-denied");
  // Being listed in t1 does not help u1: the List patterns under a team name "messages" and
  // "notes", and neither equals "members".
  EXPECT_EQ(codeOf([&] { waitFor(db->collection("teams/t1/members").get()); }), "permission-denied");
  // A group query needs a List pattern that ends in the group's id and a wildcard, or a recursive
  // one; the fixture has neither for "members".
  EXPECT_EQ(codeOf([&] { waitFor(db->collectionGroup("members").get()); }), "permission-denied");
}

// The attack: range filters on a field of a note the caller may not read,
// one character at a time. Were the answer (allowed, denied, or what comes
// back) to change with the hidden value, the probes would spell it out.
TEST_F(RulesTest, RangeFiltersCannotProbeHiddenValues) {
  // The caller's value sorts before "b" and the hidden one starts with "k", so each probe from "b"
  // to "z" should come back empty.
  note("mine", "u1", {{"pin", "apple"}});
  note("theirs", "u3", {{"pin", "kiwi"}});
  // Returns the ids found or the error's code name, so a denial shows up as a changed answer too.
  const auto probe = [&](const QString& from) {
    try {
      return idsOf(waitFor(db->collection("teams/t1/notes").where("pin", FilterOp::GreaterOrEqual, from).get()))
          .join(',');
    } catch (const DocDbError& error) {
      return error.codeName();
    }
  };
  QStringList answers;
  // Were "kiwi" counted, the ten probes from "b" to "k" would return "theirs" and the rest
  // nothing, which would give away its first letter.
  for (char c = 'b'; c <= 'z'; ++c) answers.append(probe(QString(QLatin1Char(c))));
  EXPECT_EQ(answers, QStringList(answers.size(), QString())) << "only the caller's own notes count: none is >= b";
  // The control: "apple" is not below "a", so the filter does find the caller's own note.
  EXPECT_EQ(probe("a"), "mine");
  // A hidden document takes no place in an order or a limit either.
  note("first", "u3", {{"pin", "aaa"}});
  // "aaa" sorts before "apple", so a limit applied before the hidden notes are dropped would use
  // up its one place and return nothing.
  const Query firstPin = db->collection("teams/t1/notes").orderBy("pin").limit(1);
  EXPECT_EQ(idsOf(waitFor(firstPin.get())), QStringList({"mine"}));
  // The same from the other end, where the hidden "kiwi" would be last.
  EXPECT_EQ(idsOf(waitFor(db->collection("teams/t1/notes").orderBy("pin").limitToLast(1).get())),
            QStringList({"mine"}));
  // The hidden "aaa" also lies after the cursor "a" and would come first if it were seen.
  EXPECT_EQ(idsOf(waitFor(db->collection("teams/t1/notes").orderBy("pin").startAfter({Value("a")}).get())),
            QStringList({"mine"}));
  // Counts see only what the caller may read.
  const auto rows =
      waitFor(db->pipeline().collection("teams/t1/notes").aggregate({Aggregate::countAll("n")}).execute());
  // Three notes are stored by now, but only one is the caller's.
  EXPECT_EQ(rows[0].data.at("n"), Value(1));
}

// The same for search: whether a word occurs in a hidden note, how often,
// or how many hidden notes carry it changes nothing the caller gets back.
TEST_F(RulesTest, SearchCannotProbeHiddenText) {
  note("mine1", "u1", {{"text", "practice moved to friday"}});
  note("mine2", "u1", {{"text", "friday practice practice"}});
  // Ids are joined in the order the search returns them, so a change in ranking shows up as well
  // as a change in the matches.
  const auto search = [&](const QString& text, int limit = 10) {
    try {
      QStringList ids;
      for (const auto& row : waitFor(db->pipeline().collection("teams/t1/notes").search({text, limit}).execute()))
        ids.append(row.reference->id());
      return ids.join(',');
    } catch (const DocDbError& error) {
      return error.codeName();
    }
  };
  // The answers are taken before the hidden notes exist. The searches with limit 1 are there to
  // notice a hidden note taking the only place.
  const QString before[] = {search("practice"), search("friday practice"), search("launch"), search("practice", 1),
                            search("friday", 1)};
  // Thirty notes exceed the default limit of 10, and each says "friday" three times where the
  // caller's notes say it once, so they would crowd out the visible results if they were ranked
  // with them.
  for (int i = 0; i < 30; ++i)
    note(QStringLiteral("theirs%1").arg(i), "u3", {{"text", "launch code friday friday friday practice"}});
  const QString after[] = {search("practice"), search("friday practice"), search("launch"), search("practice", 1),
                           search("friday", 1)};
  for (size_t i = 0; i < std::size(before); ++i) EXPECT_EQ(after[i], before[i]) << i;
  // "launch" is in all thirty hidden notes and in none of the caller's, so the result must be
  // empty and not an error.
  EXPECT_EQ(search("launch"), QString());
  EXPECT_EQ(search("practice"), "mine2,mine1") << "the note that says it twice ranks first";
}

TEST_F(RulesTest, LiveQueryFailsWhenAccessIsLostAndFollowsANewCaller) {
  note("n1", "u1", {{"text", "one"}});
  note("n3", "u3", {{"text", "three"}});
  // Two listeners with different rules: notes have a condition per document, while messages are
  // open to every member. Their answers differ when the caller changes.
  Recorder<QuerySnapshot> notes(db->collection("teams/t1/notes").snapshots());
  Recorder<QuerySnapshot> messages(db->collection("teams/t1/messages").snapshots());
  settle();
  ASSERT_EQ(notes.values.size(), 1u);
  EXPECT_EQ(idsOf(notes.values.back()), QStringList({"n1"}));
  // Another member sees their own notes, never the previous caller's.
  identity->setUid(QStringLiteral("u3"));
  settle();
  EXPECT_EQ(idsOf(notes.values.back()), QStringList({"n3"}));
  // The id resembles u3's note, but the owner is u1, so this write must not reach u3's listener.
  note("n3b", "u1", {{"text", "hidden from u3"}});
  settle();
  EXPECT_EQ(idsOf(notes.values.back()), QStringList({"n3"}));
  // Somebody outside the team loses both.
  identity->setUid(QStringLiteral("u2"));
  settle();
  EXPECT_EQ(notes.errors, QStringList({"permission-denied"}));
  EXPECT_EQ(messages.errors, QStringList({"permission-denied"}));
  // Counted after the failure, so that the next write shows whether a failed listener still
  // delivers.
  const size_t delivered = messages.values.size();
  waitFor(admin->doc("teams/t1/messages/m5").set({{"senderUid", "u1"}}));
  settle();
  EXPECT_EQ(messages.values.size(), delivered);

  // A listener opened on a forbidden collection fails as well, not just one that loses its access
  // later.
  Recorder<QuerySnapshot> denied(db->collection("users").snapshots());
  settle();
  EXPECT_EQ(denied.errors, QStringList({"permission-denied"}));
}

// Signing out is no failure of anybody's: the signed-in user's listeners
// fall silent, then follow whoever signs in next, or fail for them.
TEST_F(RulesTest, ListenersWaitSilentlyThroughASignOutForTheNextUser) {
  Recorder<QuerySnapshot> messages(db->collection("teams/t1/messages").snapshots());
  Recorder<DocumentSnapshot> profile(db->doc("users/u1").snapshots());
  settle();
  ASSERT_EQ(messages.values.size(), 1u);
  // The member rule would refuse a caller without a uid, but a sign-out must pause the listeners
  // and not fail them.
  identity->setUid(std::nullopt);
  settle();
  waitFor(admin->doc("teams/t1/messages/m5").set({{"senderUid", "u1"}}));
  // The profile did not exist before this, so the first recorded snapshot was of a missing
  // document. That makes the change visible after the next sign-in.
  waitFor(admin->doc("users/u1").set({{"name", "Ana"}}));
  settle();
  EXPECT_EQ(messages.errors, QStringList());
  EXPECT_EQ(profile.errors, QStringList());
  // Both counts still include only the first snapshot: neither write was delivered while nobody
  // was signed in.
  EXPECT_EQ(messages.values.size(), 1u);
  EXPECT_EQ(profile.values.size(), 1u);

  // The same user returns, but the uid was empty in between, so setUid() sees a change and calls
  // the handler.
  identity->setUid(QStringLiteral("u1"));
  settle();
  EXPECT_EQ(idsOf(messages.values.back()), QStringList({"m1", "m5"})) << "what came meanwhile";
  // One new snapshot brings the profile up to date, and the listener has not failed.
  ASSERT_EQ(profile.values.size(), 2u);
  EXPECT_TRUE(profile.values.back().exists());
  // Shows that the listener is live again and did not merely catch up once.
  waitFor(admin->doc("teams/t1/messages/m6").set({{"senderUid", "u1"}}));
  settle();
  EXPECT_EQ(idsOf(messages.values.back()), QStringList({"m1", "m5", "m6"}));

  // Someone else after a sign-out: what they may not read fails for them.
  identity->setUid(std::nullopt);
  // There is no settle() between the two changes, so the listeners may see the sign-out and the
  // new user together. The outcome must be the same: u2 is neither a member of t1 nor the owner of
  // users/u1.
  identity->setUid(QStringLiteral("u2"));
  settle();
  EXPECT_EQ(messages.errors, QStringList({"permission-denied"}));
  EXPECT_EQ(profile.errors, QStringList({"permission-denied"}));
}

TEST_F(RulesTest, ALiveQueryEndsWhenItsListRuleStopsAllowing) {
  Recorder<QuerySnapshot> r(db->collection("teams/t1/messages").snapshots());
  settle();
  ASSERT_EQ(r.values.size(), 1u);
  // The caller stays the same here; what changes is the member document that the List rule looks
  // up.
  waitFor(admin->doc("teams/t1/members/u1").deleteDocument());
  // This message matches the query. Both writes come before settle(), so the test does not fix
  // which of them makes the listener fail, only that m2 is not delivered.
  waitFor(admin->doc("teams/t1/messages/m2").set({{"senderUid", "u3"}}));
  settle();
  EXPECT_EQ(r.errors, QStringList({"permission-denied"}));
  EXPECT_EQ(r.values.size(), 1u);
}

TEST_F(RulesTest, GroupQueriesSeeOnlyCollectionsTheCallerMayList) {
  // u1 is no member of t2, so the group query must leave x out without failing, although a direct
  // query on that collection would be denied.
  waitFor(admin->doc("teams/t2/messages/x").set({{"senderUid", "u9"}}));
  note("n1", "u1", {});
  note("n3", "u3", {});
  EXPECT_EQ(idsOf(waitFor(db->collectionGroup("messages").get())), QStringList({"m1"}));
  // The per-document condition holds in group queries too: n3 lies in a collection that u1 may
  // list, but it belongs to u3.
  EXPECT_EQ(idsOf(waitFor(db->collectionGroup("notes").get())), QStringList({"n1"}));
}

TEST_F(RulesTest, TrustedSessionBypassesRules) {
  // The identity is u1, and the profile rule would refuse this write in the normal session.
  EXPECT_EQ(codeOf([&] { waitFor(admin->doc("users/u2").set({{"name", "x"}})); }), "ok");
  // The fixture writes no profiles, so the one result is the document just set. No rule allows
  // listing this collection.
  EXPECT_EQ(waitFor(admin->collection("users").get()).size(), 1u);
}

TEST(RulePatternTest, WildcardsAndRecursiveMatches) {
  EXPECT_TRUE(pathMatches("teams/{t}/members/{u}", "teams/a/members/b"));
  // Too short: the last wildcard has no segment to match.
  EXPECT_FALSE(pathMatches("teams/{t}/members/{u}", "teams/a/members"));
  // Too long: a plain wildcard takes exactly one segment.
  EXPECT_FALSE(pathMatches("teams/{t}", "teams/a/members/b"));
  EXPECT_TRUE(pathMatches("teams/{rest=**}", "teams/a/members/b"));
  EXPECT_FALSE(pathMatches("teams/{rest=**}", "users/a"));
}

TEST(RulePatternTest, ListRulesGetTheCollectionsWildcards) {
  Rules rules;
  QHash<QString, QString> seen;
  // The rule both records and checks: it allows access only when no document is passed, so each
  // `allowed` below also proves that a List rule gets a null `stored`.
  const auto record = [&](const AccessRequest& r) {
    seen = r.params;
    return r.stored == nullptr;
  };
  rules.allow("teams/{teamId}/events/{eventId}", {Access::List}, record);
  EXPECT_TRUE(rules.listAccess("teams/t1/events", std::nullopt, {}).allowed);
  // "eventId" is absent, as it would name a document and a List rule is asked about the
  // collection.
  EXPECT_EQ(seen, (QHash<QString, QString>{{"teamId", "t1"}}));
  // This collection is longer than the pattern, which runs out before it can cover a document
  // there.
  EXPECT_FALSE(rules.listAccess("teams/t1/events/e1/x", std::nullopt, {}).allowed);
  rules.allow("leagues/{rest=**}", {Access::List}, record);
  EXPECT_TRUE(rules.listAccess("leagues/l1/games", std::nullopt, {}).allowed);
  // The recursive wildcard gets the collection's remaining segments, without a document id.
  EXPECT_EQ(seen, (QHash<QString, QString>{{"rest", "l1/games"}}));
  // A rule for one document does not cover its collection.
  rules.allow("config/public", {Access::List}, record);
  EXPECT_FALSE(rules.listAccess("config", std::nullopt, {}).allowed);
}

TEST(FaultInjectionTest, FailsTheNextOperationsOnMatchingPaths) {
  auto db = testing::openTrusted();
  // Two failures are prepared, and both a write and a read on a matching path use one up.
  db->faults().failNext("teams/{t}/members/{u}", 2, ErrorCode::Unavailable);
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/a/members/u").set({{"x", 1}})); }), "unavailable");
  // Another path neither fails nor uses up one of the failures, as the next read shows.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("users/u").set({{"x", 1}})); }), "ok");
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/a/members/u").get()); }), "unavailable");
  // Both failures are spent, so the write goes through; this is the member that the last line
  // counts.
  EXPECT_EQ(codeOf([&] { waitFor(db->doc("teams/a/members/u").set({{"x", 1}})); }), "ok");

  // The pattern has an odd number of segments and so names a collection, which makes the fault hit
  // a query on it.
  db->faults().failNext("teams/{t}/members", 1, ErrorCode::PermissionDenied);
  Recorder<QuerySnapshot> r(db->collection("teams/a/members").snapshots());
  settle();
  EXPECT_EQ(r.errors, QStringList({"permission-denied"}));
  // The listener took the only failure, so a plain query on the same collection works again.
  EXPECT_EQ(waitFor(db->collection("teams/a/members").get()).size(), 1u);
}

}  // namespace
}  // namespace qv::platform::docdb
