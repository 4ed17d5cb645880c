/*
 * Checks two things the server needs before it can start: a key file is accepted only with the
 * right content and permissions, and command-line flags and a JSON settings file combine into the
 * expected ServerSettings. Each test writes its inputs into a temporary folder of its own and
 * calls the real reader on them. Refusals are checked in two ways: those of readKeyFile by the
 * text of a std::runtime_error, those of readServerSettings by the type std::invalid_argument
 * alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "server/key_file.h"
#include "server/server_settings.h"

namespace qv::server {
namespace {

// Gives the refusal's message, or an empty string when the key was accepted. An accepted bad file
// thus fails the contains() checks below, since an empty string holds none of the expected
// phrases.
QString refusal(const QString& path) {
  try {
    readKeyFile(path);
    return {};
  } catch (const std::runtime_error& error) {
    return QString::fromStdString(error.what());
  }
}

// Returns the path so that a call can stand inside the reader's argument. The file closes on
// return, which flushes the content before the reader opens it, and WriteOnly empties an existing
// file, so one path can be written again and again.
QString write(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.setPermissions(permissions);
  return path;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

TEST(KeyFile, HoldsThirtyTwoBytesInBase64AndIsOwnerOnly) {
  QTemporaryDir dir;
  const QByteArray key(32, '\x07');
  EXPECT_EQ(readKeyFile(write(dir.filePath("good"), key.toBase64() + "\n", kOwnerOnly)), key);

  struct Case {
    const char* name;
    QByteArray content;
    QFileDevice::Permissions permissions;
    const char* says;
  };
  // The first two rows hold a good key, so just the extra permission can refuse them; the others
  // are owner-only, so just the content can. The 16-byte row is valid base64 of half the length
  // needed.
  const Case cases[] = {
      {"readable by the group", key.toBase64(), kOwnerOnly | QFileDevice::ReadGroup, "must be owner-only"},
      {"readable by anyone", key.toBase64(), kOwnerOnly | QFileDevice::ReadOther, "must be owner-only"},
      {"too short", QByteArray(16, '\x07').toBase64(), kOwnerOnly, "does not hold a key"},
      {"not base64", "not a key at all!", kOwnerOnly, "does not hold a key"},
      {"empty", "", kOwnerOnly, "does not hold a key"},
  };
  for (const Case& bad : cases) {
    const QString path = write(dir.filePath(bad.name), bad.content, bad.permissions);
    EXPECT_TRUE(refusal(path).contains(bad.says)) << bad.name << ": " << refusal(path).toStdString();
  }
  EXPECT_TRUE(refusal(dir.filePath("absent")).contains("does not exist"));
}

TEST(ServerSettings, AKeyFileIsRequiredAndTheFlagOverridesTheSettingsFile) {
  QTemporaryDir dir;
  const QString settings = write(dir.filePath("settings.json"), R"({"keyFile": "from-settings.key"})", kOwnerOnly);
  const QStringList base{"quorvale-backend", "--data", dir.filePath("data")};

  // The base arguments name no key file in either place. The names used below need not exist,
  // because readServerSettings keeps the name without opening the file.
  EXPECT_THROW(readServerSettings(base), std::invalid_argument);
  EXPECT_EQ(readServerSettings(base + QStringList{"--settings", settings}).keyFile, "from-settings.key");
  EXPECT_EQ(readServerSettings(base + QStringList{"--settings", settings, "--key-file", "flag.key"}).keyFile,
            "flag.key");
  const QString wrongType = write(dir.filePath("wrong.json"), R"({"keyFile": 7})", kOwnerOnly);
  EXPECT_THROW(readServerSettings(base + QStringList{"--settings", wrongType}), std::invalid_argument);
}

// The HTTP pages' origin is an origin alone: no path, query or login, and a
// web scheme.
TEST(ServerSettings, TheHttpOriginIsABareWebOrigin) {
  QTemporaryDir dir;
  const QStringList base{"quorvale-backend", "--data", dir.filePath("data"), "--key-file", "k.key"};
  const auto read = [&](const QByteArray& json) {
    return readServerSettings(base + QStringList{"--settings", write(dir.filePath("s.json"), json, kOwnerOnly)});
  };
  // The trailing slash is accepted and dropped, while port 8443 is kept.
  const ServerSettings named = read(R"({"httpOrigin": "https://files.example.org:8443/", "httpPort": 9000})");
  EXPECT_EQ(named.httpOrigin, QUrl("https://files.example.org:8443"));
  EXPECT_EQ(named.httpPort, 9000);
  EXPECT_EQ(read("{}").httpOrigin, std::nullopt);
  // Each entry breaks one rule: scheme, path, login, query, missing scheme, wrong type, and a port
  // above 65535.
  for (const char* bad : {R"({"httpOrigin": "ftp://files.example.org"})", R"({"httpOrigin": "https://x.org/files"})",
                          R"({"httpOrigin": "https://me@x.org"})", R"({"httpOrigin": "https://x.org/?a=1"})",
                          R"({"httpOrigin": "files.example.org"})", R"({"httpOrigin": 7})", R"({"httpPort": 70000})"})
    EXPECT_THROW(read(bad), std::invalid_argument) << bad;
}

// The HTTP pages listen on loopback unless the settings name an address; an
// address off this machine is only for a front door that speaks TLS.
TEST(ServerSettings, TheHttpPagesListenOffThisMachineOnlyBehindAnHttpsFrontDoor) {
  QTemporaryDir dir;
  const QStringList base{"quorvale-backend", "--data", dir.filePath("data"), "--key-file", "k.key"};
  const auto read = [&](const QByteArray& json) {
    return readServerSettings(base + QStringList{"--settings", write(dir.filePath("s.json"), json, kOwnerOnly)});
  };
  EXPECT_EQ(read("{}").httpAddress, QHostAddress(QHostAddress::LocalHost));
  EXPECT_EQ(read(R"({"httpAddress": "127.0.0.2"})").httpAddress, QHostAddress("127.0.0.2"));
  const ServerSettings behind = read(R"({"httpAddress": "10.0.0.5", "httpOrigin": "https://files.example.org"})");
  EXPECT_EQ(behind.httpAddress, QHostAddress("10.0.0.5"));
  EXPECT_EQ(behind.httpOrigin, QUrl("https://files.example.org"));
  // In turn: no origin at all, an origin without TLS, and a host name where an IP address is
  // needed.
  for (const char* bad :
       {R"({"httpAddress": "10.0.0.5"})", R"({"httpAddress": "0.0.0.0", "httpOrigin": "http://files.example.org"})",
        R"({"httpAddress": "files.example.org", "httpOrigin": "https://files.example.org"})"})
    EXPECT_THROW(read(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace qv::server
