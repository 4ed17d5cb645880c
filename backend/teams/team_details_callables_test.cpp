// uploadTeamPhoto and changeTeamSport end to end through the functions
// client, and deleteTeam with everything it touches.

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "backend/teams/photo/team_photo.h"
#include "backend/teams/teams_server_fixture.h"
#include "core/backend/backend_app.h"
#include "platform/testing/support/http_request.h"

namespace qv::backend::teams {
namespace {

// QByteArrayLiteral takes the length from the literal itself, so the zero bytes inside do not cut
// the data short.
const QByteArray kJpeg =
    QByteArrayLiteral("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9");

// A failed request gives a marker instead of an empty array, so a comparison with the expected
// bytes fails visibly.
QByteArray download(const QUrl& url) {
  const platform::testing::HttpAnswer answer = platform::testing::sendHttp("GET", url);
  return answer.status == 200 ? answer.body : QByteArray("<failed>");
}

// One person for each level of rights: ada the admin may do everything tested here, bob the
// captain may change the photo but not the sport or delete the team, and cy the player may do none
// of it.
class TeamDetailsCallablesTest : public TeamsServerTest {
 protected:
  TeamDetailsCallablesTest() { seedTeam("t1", {{ada, "admin"}, {bob, "captain"}, {cy, "player"}}); }
  QVariantMap photo(const QString& base64, const QString& contentType = "image/jpeg") {
    return {{"teamId", "t1"}, {"imageBase64", base64}, {"contentType", contentType}};
  }
};

// Follows the photo all the way round: the url returned must equal the one stored on the team, and
// downloading it must give back the same bytes. The stored value is only a path, so the server's
// base url is put in front for the download.
TEST_F(TeamDetailsCallablesTest, AJpegIsStoredServedAndBecomesThePhotoUrl) {
  harness.signIn("bob");
  const QString photoUrl =
      call("uploadTeamPhoto", photo(QString::fromLatin1(kJpeg.toBase64()))).value("photoUrl").toString();
  EXPECT_EQ(field("teams/t1", "photoUrl"), photoUrl);
  ASSERT_TRUE(photoUrl.startsWith("/files/")) << "what names the file, not this run's address";
  EXPECT_EQ(download(QUrl(harness.app().backend().services().fileServer.baseUrl().toString() + photoUrl)), kJpeg);
}

TEST_F(TeamDetailsCallablesTest, APhotoThatIsNotStrictBase64JpegIsRefusedAndNothingChanges) {
  const QString good = QString::fromLatin1(kJpeg.toBase64());
  struct Case {
    const char* what;
    QVariantMap data;
  };
  // Each case breaks one rule and keeps the others. The url-safe text is "_9j_--8=", which in the
  // standard alphabet would be "/9j/++8=" and start with the JPEG signature. Five bytes encode to
  // eight characters with one "=", so removing it leaves seven. The large photo has a valid
  // signature and is three bytes over the cap, so size alone is at fault.
  const std::vector<Case> cases{
      {"not base64", photo("not base64!")},
      {"url-safe alphabet",
       photo(QString::fromLatin1(QByteArray("\xFF\xD8\xFF\xFB\xEF").toBase64(QByteArray::Base64UrlEncoding)))},
      {"line breaks", photo(good.left(8) + "\n" + good.mid(8))},
      {"missing padding", photo(QString::fromLatin1(kJpeg.left(5).toBase64()).remove('='))},
      {"a png", photo(QString::fromLatin1(QByteArray("\x89PNG\r\n\x1a\n").toBase64()))},
      {"too large",
       photo(QString::fromLatin1((QByteArray("\xFF\xD8\xFF") + QByteArray(kMaxTeamPhotoBytes, 'x')).toBase64()))},
      {"another type", photo(good, "image/png")},
  };
  for (const Case& c : cases) EXPECT_EQ(callCode("uploadTeamPhoto", c.data), "invalid-argument") << c.what;
  // The same photo that staff may upload, so only the role can be the reason for this refusal.
  harness.signIn("cy");
  EXPECT_EQ(callCode("uploadTeamPhoto", photo(good)), "permission-denied") << "a player";
  // Checked after all the refusals: none of them may have set the field.
  EXPECT_EQ(field("teams/t1", "photoUrl"), "<none>");
}

// Gives cy a position in the running season s1 and in the earlier s0, to show that a change of
// sport reaches only the first.
TEST_F(TeamDetailsCallablesTest, ANewSportClearsThePositionsOfTheRunningSeason) {
  seed("teams/t1/seasons/s1/rosterEntries/" + cy, {{"uid", cy}, {"position", "Goalkeeper"}, {"jerseyNumber", 1}});
  seed("teams/t1/seasons/s0/rosterEntries/" + cy, {{"uid", cy}, {"position", "Striker"}});
  harness.signIn("bob");
  EXPECT_EQ(callCode("changeTeamSport", {{"teamId", "t1"}, {"sport", "hockey"}}), "permission-denied") << "a captain";
  harness.signIn("ada");
  // The admin is signed in by now, so the unknown sport name is what gets refused.
  EXPECT_EQ(callCode("changeTeamSport", {{"teamId", "t1"}, {"sport", "quidditch"}}), "invalid-argument");
  EXPECT_EQ(callCode("changeTeamSport", {{"teamId", "t1"}, {"sport", "soccer"}}), "ok");
  EXPECT_EQ(field("teams/t1/seasons/s1/rosterEntries/" + cy, "position"), "Goalkeeper") << "the same sport";

  EXPECT_EQ(callCode("changeTeamSport", {{"teamId", "t1"}, {"sport", "hockey"}}), "ok");
  EXPECT_EQ(field("teams/t1", "sport"), "hockey");
  EXPECT_EQ(field("teams/t1/seasons/s1/rosterEntries/" + cy, "position"), "<none>");
  // The number survives, which shows that the entry was updated and not replaced or deleted.
  EXPECT_EQ(stored("teams/t1/seasons/s1/rosterEntries/" + cy)->at("jerseyNumber").toInteger(), 1);
  EXPECT_EQ(field("teams/t1/seasons/s0/rosterEntries/" + cy, "position"), "Striker") << "an earlier season";
}

// Sets up what a team leaves behind: nested documents down to an answer under an event, an invite,
// the team lists of its members, and the list of its league. The second team t2 and the id t9 are
// there to show that the deletion stops at t1.
TEST_F(TeamDetailsCallablesTest, DeletingATeamRemovesItsSubtreeAndEveryReferenceToIt) {
  seed("teams/t1", {{"name", "Otters"},
                    {"createdBy", ada},
                    {"createdAt", docdb::Timestamp{1000, 0}},
                    {"orgId", "o1"},
                    {"currentSeasonId", "s1"}});
  seed("organizations/o1", {{"name", "Valley League"}, {"teamIds", docdb::Array{"t1", "t9"}}});
  seed("teams/t1/seasons/s1/events/e1", {{"title", "Game"}});
  seed("teams/t1/seasons/s1/events/e1/rsvps/" + cy, {{"uid", cy}, {"status", "going"}});
  seed("teams/t1/pendingInvites/ABCDEFGH", {{"code", "ABCDEFGH"}});
  seedTeam("t2", {{cy, "player"}});
  // cy is on both teams, so the deletion has to take one id out of her list rather than clear it.
  seed("users/" + cy, {{"teamIds", docdb::Array{"t1", "t2"}}});

  harness.signIn("bob");
  EXPECT_EQ(callCode("deleteTeam", {{"teamId", "t1"}}), "permission-denied") << "a captain";
  harness.signIn("eve");
  EXPECT_EQ(callCode("deleteTeam", {{"teamId", "t1"}}), "permission-denied");
  // Neither refused call may have started deleting.
  EXPECT_TRUE(stored("teams/t1"));

  harness.signIn("ada");
  EXPECT_EQ(callCode("deleteTeam", {{"teamId", "t1"}}), "ok");
  for (const char* path :
       {"teams/t1", "teams/t1/seasons/s1", "teams/t1/seasons/s1/events/e1", "teams/t1/pendingInvites/ABCDEFGH"}) {
    EXPECT_FALSE(stored(path)) << path;
  }
  // Documents at the lower levels are looked up one by one, because removing a parent does not by
  // itself prove that its subcollections went too.
  EXPECT_FALSE(stored("teams/t1/members/" + ada));
  EXPECT_FALSE(stored("teams/t1/seasons/s1/events/e1/rsvps/" + cy));
  // ada and bob had only t1 and end with empty lists, while cy keeps t2.
  EXPECT_EQ(teamIdsOf(ada), docdb::Array{});
  EXPECT_EQ(teamIdsOf(bob), docdb::Array{});
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{"t2"});
  EXPECT_EQ(stored("organizations/o1")->at("teamIds").toArray(), docdb::Array{"t9"});
  EXPECT_TRUE(stored("teams/t2"));
}

}  // namespace
}  // namespace qv::backend::teams
