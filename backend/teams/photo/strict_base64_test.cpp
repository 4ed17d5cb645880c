// Strict Base64: only the one canonical spelling of some bytes decodes.
#include "backend/teams/photo/strict_base64.h"

#include <gtest/gtest.h>

namespace qv::backend::teams {
namespace {

TEST(StrictBase64Test, OnlyTheCanonicalSpellingDecodes) {
  struct Case {
    const char* text;
    std::optional<QByteArray> bytes;
  };
  const std::vector<Case> cases{
      {"", QByteArray()},
      {"QQ==", QByteArray("A")},
      {"QUI=", QByteArray("AB")},
      {"QUJD", QByteArray("ABC")},
      {"+/+/", QByteArray("\xfb\xff\xbf")},
      {"QR==", std::nullopt},  // bits after the last byte
      {"QUJ=", std::nullopt},
      {"QQ", std::nullopt},  // padding left out
      {"QQ=", std::nullopt},
      {"Q===", std::nullopt},
      {"====", std::nullopt},
      {"QQ==QQ==", std::nullopt},  // padding inside
      {"-_-_", std::nullopt},      // the URL-safe alphabet
      {"QU JD", std::nullopt},
      {"QUJD\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeStrictBase64(QString::fromLatin1(c.text)), c.bytes) << c.text;
  EXPECT_EQ(decodeStrictBase64(QStringLiteral("QUJ\u00e9")), std::nullopt) << "a letter outside ASCII";
}

}  // namespace
}  // namespace qv::backend::teams
