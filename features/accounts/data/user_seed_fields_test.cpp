/*
 * Checks the two text rules and the merge rule behind a sign-in's additions to the user document.
 * Each case builds an auth user with the helper below, passes it with either no stored document or
 * a stored map, and compares the whole returned map. Because the comparison is exact, a field that
 * should have been left out fails the test just as a wrong value does.
 */
#include "features/accounts/data/user_seed_fields.h"

#include <gtest/gtest.h>

#include "platform/auth/auth_user.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

// The name comes first and has no default, so a case must say whether there is one; e-mail and
// photo are absent unless given.
platform::auth::AuthUser authUser(std::optional<QString> name, std::optional<QString> email = std::nullopt,
                                  std::optional<QString> photo = std::nullopt) {
  return {.uid = "u1", .email = std::move(email), .displayName = std::move(name), .photoURL = std::move(photo)};
}

TEST(UserSeedFieldsTest, DisplayNamesAreTrimmedAndCutToFortyCharactersNotCodeUnits) {
  EXPECT_EQ(cleanDisplayName(std::nullopt), std::nullopt);
  // A tab counts as white space too, and a blank name comes back as none rather than as an empty
  // string.
  EXPECT_EQ(cleanDisplayName(QStringLiteral(" \t ")), std::nullopt);
  EXPECT_EQ(cleanDisplayName(QStringLiteral("  Ada  ")), QStringLiteral("Ada"));
  // A thumbs-up with a skin tone: two code points, four UTF-16 units, one character.
  const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");
  // 45 thumbs are 180 UTF-16 units and the 40 kept are 160, so a cut by units or by code points
  // would fail here.
  EXPECT_EQ(cleanDisplayName(thumb.repeated(45)), thumb.repeated(40));
  // The cut can leave a blank at the end, which goes too.
  EXPECT_EQ(cleanDisplayName(QString(39, u'a') + QStringLiteral(" bcd")), QString(39, u'a'));
}

TEST(UserSeedFieldsTest, ANewDocumentTakesWhatTheAuthUserHas) {
  EXPECT_EQ(seedFieldsFromAuthUser(
                authUser(QStringLiteral(" Ada "), QStringLiteral("ada@example.com"), QStringLiteral("https://x/a.png")),
                nullptr),
            (docdb::Map{{"displayName", "Ada"}, {"email", "ada@example.com"}, {"photoURL", "https://x/a.png"}}));
  // Blank name and e-mail yield no keys at all, not keys with empty or null values.
  EXPECT_EQ(seedFieldsFromAuthUser(authUser(QStringLiteral("   "), QStringLiteral("  ")), nullptr), docdb::Map{});
}

TEST(UserSeedFieldsTest, AStoredNameAndPhotoAreKeptWhileTheEmailFollowsTheAccount) {
  const docdb::Map stored{{"displayName", "Ada L."}, {"photoURL", "https://x/old.png"}, {"email", "old@example.com"}};
  EXPECT_EQ(seedFieldsFromAuthUser(
                authUser(QStringLiteral("Ada"), QStringLiteral("new@example.com"), QStringLiteral("https://x/new.png")),
                &stored),
            (docdb::Map{{"email", "new@example.com"}}));
  // A blank stored name is no name.
  const docdb::Map blank{{"displayName", "  "}, {"photoURL", nullptr}};
  // A null photo counts as missing, like the blank name, and the absent auth e-mail adds no key.
  EXPECT_EQ(seedFieldsFromAuthUser(authUser(QStringLiteral("Ada"), std::nullopt, QStringLiteral("p")), &blank),
            (docdb::Map{{"displayName", "Ada"}, {"photoURL", "p"}}));
}

}  // namespace
}  // namespace qv::accounts
