/*
 * Checks redaction and the file that depends on it. The first two tests call redactSecrets
 * directly, once on plain text and once on a JSON object. The others go through appendJsonLine and
 * readJsonLines and look at the stored bytes, the permissions and the objects read back. Each file
 * test has its own temporary folder, so none depends on what another one wrote.
 */
#include "platform/device/json_lines_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include "platform/device/secret_redaction.h"
#include "platform/device/testing/file_bytes.h"

namespace qv::platform::device {
namespace {

TEST(SecretRedactionTest, EverySecretKindIsRedactedInText) {
  // Shared by two cases below: once after a plain word and a blank, once as the value of idToken=.
  const QString idToken = QStringLiteral("eyJpc3MiOiJxdW9ydmFsZS1hdXRoIiwic3ViIjoidTEifQ.c2lnbmF0dXJlX2J5dGVzX2hlcmU");
  // Pairs of input and expected output. The name, the separator and the text after the value must
  // survive, so a value ends at an ampersand, a blank or its closing quote. The last three are
  // counter-examples: postcode merely ends in code, and permission-denied stays under the same
  // "code" key whose value K7M2PQ9X is redacted above.
  const std::pair<QString, QString> cases[] = {
      {"[handleRedirect] /join?code=AB12CD -> /teams", "[handleRedirect] /join?code=<redacted> -> /teams"},
      {"/leagues/join?x=1&code=ZZ9&y=2", "/leagues/join?x=1&code=<redacted>&y=2"},
      {"/join?Code%3DAB12", "/join?Code%3D<redacted>"},
      {"/auth/action?mode=resetPassword&oobCode=Zx-9_aQ&lang=en",
       "/auth/action?mode=resetPassword&oobCode=<redacted>&lang=en"},
      {"oobCode=Zx-9_aQ&mode=verifyAndChangeEmail", "oobCode=<redacted>&mode=verifyAndChangeEmail"},
      {"form mode=resetPassword&oobCode=abc&newPassword=Brand+New",
       "form mode=resetPassword&oobCode=<redacted>&newPassword=<redacted>"},
      {"login password=hunter2 failed", "login password=<redacted> failed"},
      {R"(request {"code":"K7M2PQ9X","teamId":"t1"})", R"(request {"code":"<redacted>","teamId":"t1"})"},
      {R"({"password": "hunter2", "email": "a@b.c"})", R"({"password": "<redacted>", "email": "a@b.c"})"},
      {R"({'oobCode': 'abc'})", R"({'oobCode': '<redacted>'})"},
      {"Authorization: Bearer abc.def-123", "Authorization: Bearer <redacted>"},
      {"token " + idToken + " refused", "token <redacted> refused"},
      {"idToken=" + idToken, "idToken=<redacted>"},
      // Not secrets: these stay.
      {"postcode=12345 stays", "postcode=12345 stays"},
      {R"(failed with {"code":"permission-denied"})", R"(failed with {"code":"permission-denied"})"},
      {"a plain sentence about passwords", "a plain sentence about passwords"},
  };
  // The input text is printed on failure, since the loop alone would not tell which pair broke.
  for (const auto& [text, expected] : cases) EXPECT_EQ(redactSecrets(text), expected) << text.toStdString();
}

TEST(SecretRedactionTest, ValuesUnderSecretNamesAreRedactedWhole) {
  // The key "code" appears twice on purpose: at the top it holds an upper-case code that must go,
  // in the nested object an error code that must stay. The list and the reason hold secrets inside
  // longer strings under harmless names.
  const QJsonObject object{
      {"code", "K7M2PQ9X"},
      {"functionsErrorCode", "not-found"},
      {"errorCode", "permission-denied"},
      {"nested", QJsonObject{{"password", "hunter2"}, {"idToken", "anything"}, {"code", "invalid-argument"}}},
      {"list", QJsonArray{"/join?code=SECRET1", 3}},
      {"reason", "reset via /auth/action?oobCode=abc"},
  };
  const QJsonObject redacted = redactSecrets(object);
  EXPECT_EQ(redacted.value("code").toString(), "<redacted>");
  EXPECT_EQ(redacted.value("functionsErrorCode").toString(), "not-found");
  EXPECT_EQ(redacted.value("errorCode").toString(), "permission-denied");
  const QJsonObject nested = redacted.value("nested").toObject();
  EXPECT_EQ(nested.value("password").toString(), "<redacted>");
  EXPECT_EQ(nested.value("idToken").toString(), "<redacted>");
  EXPECT_EQ(nested.value("code").toString(), "invalid-argument") << "an error code is no secret";
  EXPECT_EQ(redacted.value("list").toArray().at(0).toString(), "/join?code=<redacted>");
  // The number must still be a number: toInt() on a text would give 0, not 3.
  EXPECT_EQ(redacted.value("list").toArray().at(1).toInt(), 3);
  EXPECT_EQ(redacted.value("reason").toString(), "reset via /auth/action?oobCode=<redacted>");
}

TEST(JsonLinesFileTest, TheWriterRedactsWhatItWrites) {
  QTemporaryDir dir;
  const QString path = dir.filePath("log.jsonl");
  appendJsonLine(path, QJsonObject{{"message", "opened /join?code=SECRET1"}, {"password", "hunter2"}});
  // Reads the raw bytes instead of the parsed objects, so a secret would be found wherever in the
  // file it ended up.
  const QByteArray stored = fileBytes(path);
  EXPECT_FALSE(stored.contains("SECRET1"));
  EXPECT_FALSE(stored.contains("hunter2"));
  // value(0) gives an empty object when no line was read, so a lost line fails the comparison
  // instead of stopping the run.
  EXPECT_EQ(readJsonLines(path).value(0).value("message").toString(), "opened /join?code=<redacted>");
}

TEST(JsonLinesFileTest, AFileLeftReadableByOthersIsNarrowedOnEveryOpen) {
  QTemporaryDir dir;
  const QString path = dir.filePath("crash.jsonl");
  appendJsonLine(path, QJsonObject{{"n", 1}});
  // In Qt's permission flags the last two hex digits are group and others (ReadGroup is 0x0040,
  // ReadOther 0x0004), so a zero result means that neither has access.
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
  // Widened by hand between two appends: setting the mode only when the file is created would not
  // pass the next check.
  QFile::setPermissions(path,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther);
  appendJsonLine(path, QJsonObject{{"n", 2}});
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  // Two objects also show that the second append added to the file and did not replace it.
  EXPECT_EQ(readJsonLines(path).size(), 2);
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0) << "reading narrows it too";
}

TEST(JsonLinesFileTest, ABoundedFileKeepsItsNewestHalf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("bounded.jsonl");
  const QString big(1000, QLatin1Char('x'));
  // Each line is a little over 1000 bytes, so 100 of them come to about 100 KB against a bound of
  // 16384 bytes, and the file has to be cut several times on the way.
  for (int i = 0; i < 100; ++i) appendJsonLine(path, QJsonObject{{"i", i}, {"text", big}}, 16 * 1024);
  EXPECT_LE(QFileInfo(path).size(), 16 * 1024);
  const QList<QJsonObject> lines = readJsonLines(path);
  ASSERT_FALSE(lines.isEmpty());
  // The object appended last must survive, whichever older lines were cut.
  EXPECT_EQ(lines.last().value("i").toInt(), 99);
  // Half the bound is 8192 bytes, about eight of these lines, so more than five must be left even
  // just after a cut. Keeping only the newest line would fail here.
  EXPECT_GT(lines.size(), 5);
  // Cutting the file must not loosen its permissions either.
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
}

}  // namespace
}  // namespace qv::platform::device
