/*
 * Checks how a user document is read into the record and written back. Reading takes the data map
 * and, separately, the document id, which becomes the uid. Writing leaves the uid out again, so a
 * round trip has to supply it a second time. The failing reads tell an unsupported enumeration
 * name from a value of the wrong type by the error class.
 */
#include "features/accounts/models/firestore_user.h"

#include <gtest/gtest.h>

#include "core/records/record_errors.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

TEST(FirestoreUserTest, AbsentFieldsReadAsEmptyListsZeroAndNone) {
  const auto user = core::fromData<FirestoreUser>({{"displayName", "Ada"}}, QStringLiteral("u1"));
  EXPECT_EQ(user.uid, QStringLiteral("u1"));
  EXPECT_EQ(user.displayName, QStringLiteral("Ada"));
  EXPECT_TRUE(user.teamIds.isEmpty() && user.orgIds.isEmpty() && user.fcmTokens.isEmpty() &&
              user.blockedUids.isEmpty());
  EXPECT_EQ(user.managedTeamCount, 0);
  EXPECT_EQ(user.role, std::nullopt);
  EXPECT_EQ(user.handedness, std::nullopt);
  EXPECT_EQ(user.notificationPreferences, std::nullopt);
}

TEST(FirestoreUserTest, NumbersAreCutTowardZeroAndTheUidIsAlwaysTheDocumentId) {
  // The stored uid differs from the document id on purpose: the id passed to fromData must win.
  // The fractions 2.7 and 70.9 must read as 2 and 70, which rules out rounding.
  const docdb::Map stored{{"uid", "someone-else"}, {"managedTeamCount", 2.7}, {"heightInches", 70.9},
                          {"role", "admin"},       {"handedness", "left"},    {"teamIds", docdb::Array{"t1", "t2"}}};
  const auto user = core::fromData<FirestoreUser>(stored, QStringLiteral("u1"));
  EXPECT_EQ(user.uid, QStringLiteral("u1"));
  EXPECT_EQ(user.managedTeamCount, 2);
  EXPECT_EQ(user.heightInches, 70);
  EXPECT_EQ(user.role, Role::admin);
  EXPECT_EQ(user.handedness, Handedness::left);
  EXPECT_EQ(user.teamIds, (QList<QString>{"t1", "t2"}));
}

TEST(FirestoreUserTest, AnUnknownRoleOrHandednessFailsNamingTheSupportedValues) {
  // Caught by hand because the message is checked as well as the type; FAIL covers the case where
  // nothing is thrown.
  try {
    core::fromData<FirestoreUser>({{"role", "owner"}}, QStringLiteral("u1"));
    FAIL() << "an unknown role read";
  } catch (const core::ArgumentError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("admin, user"))) << error.message().toStdString();
  }
  EXPECT_THROW(core::fromData<FirestoreUser>({{"handedness", "both"}}, QStringLiteral("u1")), core::ArgumentError);
  // The number 3 in a list of strings is neither converted nor skipped; it fails the whole read.
  EXPECT_THROW(core::fromData<FirestoreUser>({{"teamIds", docdb::Array{"t1", 3}}}, QStringLiteral("u1")),
               core::TypeError);
}

TEST(FirestoreUserTest, WritingDropsTheUidAndWritesAbsentValuesAsNull) {
  const FirestoreUser user{.uid = "u1", .displayName = "Ada", .role = Role::user, .teamIds = {"t1"}};
  const docdb::Map data = core::toData(user);
  EXPECT_EQ(data.count(QStringLiteral("uid")), 0u);
  // The record has 18 fields and all but uid are written, so a new field changes this number.
  EXPECT_EQ(data.size(), 17u);
  EXPECT_EQ(data.at(QStringLiteral("role")), docdb::Value("user"));
  EXPECT_TRUE(data.at(QStringLiteral("email")).isNull());
  // Nulls and empty lists must read back as the values they came from for the records to be equal.
  EXPECT_EQ(core::fromData<FirestoreUser>(data, QStringLiteral("u1")), user);
  EXPECT_TRUE(core::printRecord(user).startsWith(QStringLiteral("FirestoreUser(uid: u1, displayName: Ada, ")));
  EXPECT_EQ(core::printEnum(Handedness::ambidextrous), QStringLiteral("Handedness.ambidextrous"));
}

}  // namespace
}  // namespace qv::accounts
