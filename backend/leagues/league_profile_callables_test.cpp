// The league's logo and its public link, end to end through the callables.
#include <gtest/gtest.h>

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "backend/leagues/leagues_server_fixture.h"
#include "backend/leagues/public_sharing_callables.h"
#include "backend/teams/photo/team_photo.h"
#include "core/backend/backend_app.h"
#include "platform/testing/support/http_request.h"

namespace qv::backend::leagues {
namespace {

// QByteArrayLiteral takes its length from the literal, so the zero bytes inside do not cut the
// data short.
const QByteArray kJpeg =
    QByteArrayLiteral("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9");

class LeagueProfileCallablesTest : public LeaguesServerTest {
 protected:
  // The request as a well-behaved client sends it; a test changes one part at a time, so a refusal
  // has a single cause.
  QVariantMap logo(const QString& base64, const QString& contentType = "image/jpeg") {
    return {{"orgId", "o1"}, {"imageBase64", base64}, {"contentType", contentType}};
  }
  // For calls whose answer matters, such as a logoUrl or shareId; callCode serves where the test
  // needs the outcome code.
  QVariantMap callAs(const QString& name, const QString& callable, QVariantMap data) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable(callable).call(std::move(data)));
  }
  // Writes the status directly instead of calling archiveOrganization, so teams, games and the
  // public link are not touched along the way.
  void archive() { harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}})); }
};

// The league keeps the file's path on the store, not this run's address:
// the loopback port changes with each run.
TEST_F(LeagueProfileCallablesTest, AnAdminsJpegIsStoredAndTheLogoKeepsWhatNamesTheFile) {
  // Bob is an admin but not the owner, which is enough for a logo.
  const QString logoUrl =
      callAs("bob", "uploadOrgLogo", logo(QString::fromLatin1(kJpeg.toBase64()))).value("logoUrl").toString();
  ASSERT_TRUE(logoUrl.startsWith("/files/")) << logoUrl.toStdString();
  EXPECT_EQ(stored("organizations/o1")->at("logoUrl").toString(), logoUrl);
  // The stored value is just a path beginning with /files/, so the running server's base address
  // goes in front before the file can be fetched.
  const QUrl served(harness.app().backend().services().fileServer.baseUrl().toString() + logoUrl);
  const platform::testing::HttpAnswer answer = platform::testing::sendHttp("GET", served);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, kJpeg);
}

TEST_F(LeagueProfileCallablesTest, ALogoThatIsNotStrictBase64JpegOrNotAnAdminsIsRefusedAndNothingChanges) {
  const QString good = QString::fromLatin1(kJpeg.toBase64());
  struct Case {
    const char* what;
    QVariantMap data;
  };
  // Each case breaks one rule. The line break sits after eight good characters, where a lenient
  // decoder would skip it. The PNG is still declared as image/jpeg, so its bytes must give it
  // away. The large one starts as a JPEG does and is three bytes over the cap, leaving size as its
  // fault.
  const std::vector<Case> cases{
      {"not base64", logo("not base64!")},
      {"line breaks", logo(good.left(8) + "\n" + good.mid(8))},
      {"a png by its bytes", logo(QString::fromLatin1(QByteArray("\x89PNG\r\n\x1a\n").toBase64()))},
      {"too large",
       logo(QString::fromLatin1((QByteArray("\xFF\xD8\xFF") + QByteArray(teams::kMaxTeamPhotoBytes, 'x')).toBase64()))},
      {"another type", logo(good, "image/png")},
  };
  for (const Case& c : cases) EXPECT_EQ(callCode("ada", "uploadOrgLogo", c.data), "invalid-argument") << c.what;
  EXPECT_EQ(callCode("cy", "uploadOrgLogo", logo(good)), "permission-denied") << "a player of its team";
  EXPECT_EQ(callCode("eve", "uploadOrgLogo", logo(good)), "permission-denied") << "a stranger";
  // Archived only after the role refusals, so that those are met on an active league.
  archive();
  EXPECT_EQ(callCode("ada", "uploadOrgLogo", logo(good)), "failed-precondition") << "archived";
  // Checked once at the end, this covers all the refused uploads above.
  EXPECT_FALSE(stored("organizations/o1")->contains("logoUrl"));
}

// Follows one link through its life: made by bob, handed unchanged to ada, switched off, then
// replaced by a new one.
TEST_F(LeagueProfileCallablesTest, ThePublicLinkIsALongRandomIdKeptUntilItIsTurnedOff) {
  const QVariantMap league{{"orgId", "o1"}};
  const QString shareId = callAs("bob", "enableOrgPublicSharing", league).value("shareId").toString();
  EXPECT_EQ(shareId.size(), kShareIdLength);
  EXPECT_EQ(stored("organizations/o1")->at("publicShareId").toString(), shareId);
  EXPECT_EQ(callAs("ada", "enableOrgPublicSharing", league).value("shareId").toString(), shareId)
      << "enabling again keeps the link already shared";
  EXPECT_NE(generateShareId(), generateShareId());

  // Refused while the link is on, so a call that wrongly went through would have something to
  // remove.
  EXPECT_EQ(callCode("cy", "disableOrgPublicSharing", league), "permission-denied");
  EXPECT_EQ(callCode("eve", "disableOrgPublicSharing", league), "permission-denied");
  EXPECT_EQ(callCode("bob", "disableOrgPublicSharing", league), "ok");
  EXPECT_FALSE(stored("organizations/o1")->contains("publicShareId"));
  // A fresh id, not the old one revived, keeps addresses shared before the switch-off from working
  // again.
  const QString next = callAs("bob", "enableOrgPublicSharing", league).value("shareId").toString();
  EXPECT_NE(next, shareId) << "a link turned off stays dead";
}

TEST_F(LeagueProfileCallablesTest, OnlyAnActiveLeaguesAdminsTurnTheLinkOn) {
  const QVariantMap league{{"orgId", "o1"}};
  EXPECT_EQ(callCode("cy", "enableOrgPublicSharing", league), "permission-denied");
  EXPECT_EQ(callCode("eve", "enableOrgPublicSharing", league), "permission-denied");
  EXPECT_EQ(callCode("ada", "enableOrgPublicSharing", {{"orgId", "../o1"}}), "invalid-argument");
  // The same owner who could enable the link a moment ago is now refused for the league's status
  // alone.
  archive();
  EXPECT_EQ(callCode("ada", "enableOrgPublicSharing", league), "failed-precondition");
  EXPECT_FALSE(stored("organizations/o1")->contains("publicShareId"));
}

}  // namespace
}  // namespace qv::backend::leagues
