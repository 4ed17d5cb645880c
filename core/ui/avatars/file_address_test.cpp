/*
 * Pins down which stored references are moved to the current store's origin and which are left
 * alone, using one fixed loopback origin for most cases.
 */
#include "core/ui/avatars/file_address.h"

#include <gtest/gtest.h>

namespace qv::core::ui {
namespace {

const QUrl kOrigin(QStringLiteral("http://127.0.0.1:50123"));

TEST(FileAddressTest, AStoredFileIsShownAtThisRunsStore) {
  EXPECT_EQ(shownFileAddress(QStringLiteral("/files/ab12.jpg"), kOrigin),
            QUrl(QStringLiteral("http://127.0.0.1:50123/files/ab12.jpg")));
  // The scheme and host come from the origin as well, so a store away from the loopback interface
  // works the same way.
  EXPECT_EQ(shownFileAddress(QStringLiteral("/files/ab12.jpg"), QUrl(QStringLiteral("https://qv.example"))),
            QUrl(QStringLiteral("https://qv.example/files/ab12.jpg")));
}

TEST(FileAddressTest, AnAddressAnEarlierRunKeptOnTheLoopbackIsShownAtThisRunsStore) {
  EXPECT_EQ(shownFileAddress(QStringLiteral("http://127.0.0.1:41999/files/ab12.jpg"), kOrigin),
            QUrl(QStringLiteral("http://127.0.0.1:50123/files/ab12.jpg")));
  // The host name is replaced along with the port: "localhost" becomes the origin's 127.0.0.1.
  EXPECT_EQ(shownFileAddress(QStringLiteral("http://localhost:41999/files/ab12.jpg"), kOrigin),
            QUrl(QStringLiteral("http://127.0.0.1:50123/files/ab12.jpg")));
}

TEST(FileAddressTest, OtherAddressesAreShownAsTheyAreKept) {
  // The path begins with "/files/" here too, so it is the host alone that keeps this address
  // unchanged.
  const QString google = QStringLiteral("https://lh3.example.com/files/a.jpg");
  EXPECT_EQ(shownFileAddress(google, kOrigin), QUrl(google));
  // The reverse case: a loopback host, but a path outside the files route.
  const QString otherPath = QStringLiteral("http://127.0.0.1:41999/upload/t");
  EXPECT_EQ(shownFileAddress(otherPath, kOrigin), QUrl(otherPath));
}

TEST(FileAddressTest, AStoredFileHasNoAddressWithoutAStore) {
  EXPECT_TRUE(shownFileAddress(QStringLiteral("/files/ab12.jpg"), QUrl()).isEmpty());
}

}  // namespace
}  // namespace qv::core::ui
