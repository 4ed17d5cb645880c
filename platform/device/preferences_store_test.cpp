/*
 * Exercises the store mainly through real files in temporary folders: reading back after
 * reopening, the delayed write, permissions, damaged files and failed writes. Most tests open a
 * second store on the same path, since asking the first one would only show its map. Where the
 * write itself matters, the test either calls flush, runs the event loop or lets the store go out
 * of scope.
 */
#include "platform/device/preferences_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/device/device_error.h"
#include "platform/device/testing/file_bytes.h"

namespace qv::platform::device {
namespace {

// Returns void because ASSERT_TRUE needs that. The file is closed on return, so the bytes are on
// disk before a store opens it.
void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
  // The prefs folder does not exist at first, so the first flush has to create it. m_dir must be
  // declared before m_path, which is built from it.
  QString m_path = m_dir.filePath("prefs/preferences.json");
};

TEST_F(PreferencesStoreTest, EveryKindReadsBackFromTheFileAfterReopening) {
  {
    auto store = PreferencesStore::open(m_path);
    store->setBool("use_material_3", true);
    store->setInt("big", 4611686018427387904LL);  // 2^62: beyond a double's exact range
    store->setDouble("ratio", 0.1);
    store->setString("theme_mode", QString::fromUtf8("dark \xc3\xa9"));
    store->setStringList("team_a!_event_seen_ids", {"e1", "e2"});
    // An empty list must come back as an empty list and not as an absent key.
    store->setStringList("empty", {});
    store->setString("gone", "x");
    store->remove("gone");
    store->flush();
  }
  auto reopened = PreferencesStore::open(m_path);
  EXPECT_EQ(reopened->getBool("use_material_3"), true);
  EXPECT_EQ(reopened->getInt("big"), 4611686018427387904LL);
  EXPECT_EQ(reopened->getDouble("ratio"), 0.1);
  EXPECT_EQ(reopened->getString("theme_mode"), QString::fromUtf8("dark \xc3\xa9"));
  EXPECT_EQ(reopened->getStringList("team_a!_event_seen_ids"), QStringList({"e1", "e2"}));
  EXPECT_EQ(reopened->getStringList("empty"), QStringList());
  EXPECT_FALSE(reopened->contains("gone"));
  // Seven keys were set and one was removed again.
  EXPECT_EQ(reopened->keys().size(), 6);
}

TEST_F(PreferencesStoreTest, AWriteIsReadableAtOnceAndReachesTheFileOnTheEventLoop) {
  auto store = PreferencesStore::open(m_path);
  store->setString("last_viewed_team_id", "t1");
  // A second write before the event loop runs: the later value must win both in the map and in the
  // file.
  store->setString("last_viewed_team_id", "t2");
  EXPECT_EQ(store->getString("last_viewed_team_id"), "t2");
  EXPECT_TRUE(store->hasPendingWrite());
  // The timer can fire only when events are processed, so nothing has reached the disk yet.
  EXPECT_FALSE(QFile::exists(m_path));

  QCoreApplication::processEvents();
  EXPECT_FALSE(store->hasPendingWrite());
  EXPECT_EQ(PreferencesStore::open(m_path)->getString("last_viewed_team_id"), "t2");
}

TEST_F(PreferencesStoreTest, APendingWriteIsSavedWhenTheStoreCloses) {
  // The temporary store dies at the end of this statement, with the event loop never run, so only
  // its destructor can have written the flag.
  PreferencesStore::open(m_path)->setBool("flag", true);
  EXPECT_EQ(PreferencesStore::open(m_path)->getBool("flag"), true);
}

TEST_F(PreferencesStoreTest, TheFileIsOwnerOnly) {
  auto store = PreferencesStore::open(m_path);
  store->setBool("flag", true);
  store->flush();
  EXPECT_EQ(QFile::permissions(m_path) & 0x0077, 0) << "group and others must have no access";
}

TEST_F(PreferencesStoreTest, ReadingAnotherKindIsAnErrorAndAbsentKeysReadAsNothing) {
  auto store = PreferencesStore::inMemory();
  store->setString("theme_mode", "dark");
  EXPECT_EQ(store->getBool("missing"), std::nullopt);
  EXPECT_EQ(store->getStringList("missing"), std::nullopt);
  // Caught by hand instead of with EXPECT_THROW, to check the code and the wording as well as the
  // type.
  try {
    store->getBool("theme_mode");
    FAIL() << "expected wrong-kind";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), "wrong-kind");
    EXPECT_STREQ(error.what(), "Preference 'theme_mode' holds a string, not a bool");
  }
  EXPECT_THROW(store->setDouble("x", std::nan("")), DeviceError);
  // The refused value must not have got into the map.
  EXPECT_FALSE(store->contains("x"));
}

TEST_F(PreferencesStoreTest, AFileDamagedAsAWholeIsMovedAsideAndTheStoreStartsEmpty) {
  const QByteArray damagedForms[] = {
      "{\"values\": {\"a\": {\"bool\": tru",  // cut short
      "[1, 2]",                               // not an object
      "{\"settings\": {}}",                   // no object of values
  };
  for (const QByteArray& content : damagedForms) {
    // A fresh folder for each form, because a backup left by the previous one would shift the
    // expected names.
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    writeFile(path, content);
    auto store = PreferencesStore::open(path);
    EXPECT_TRUE(store->keys().isEmpty()) << content.constData();
    EXPECT_EQ(store->damagedFileBackup(), path + ".damaged");
    EXPECT_EQ(fileBytes(path + ".damaged"), content);
    // Moved, not copied: the original path stays free until the next write.
    EXPECT_FALSE(QFile::exists(path));

    // A second damaged file does not replace the first backup.
    writeFile(path, content);
    // The first store is still open, but it has no pending change and so does not write to this
    // path.
    EXPECT_EQ(PreferencesStore::open(path)->damagedFileBackup(), path + ".damaged-2");
    EXPECT_EQ(fileBytes(path + ".damaged"), content);
  }
}

TEST_F(PreferencesStoreTest, ADamagedEntryDropsOnlyThatEntry) {
  const QByteArray damagedEntries[] = {
      "\"a\": {\"colour\": \"red\"}",         // unknown kind
      "\"a\": {\"stringList\": [\"x\", 1]}",  // non-text element
      "\"a\": {\"int\": 1.5}",                // int that is not whole
      "\"a\": 7",                             // not a typed value
      "\"a\": {\"bool\": true, \"int\": 1}",  // two kinds at once
  };
  for (const QByteArray& entry : damagedEntries) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    // The bad entry sits between two good ones, so decoding has to carry on after it.
    const QByteArray content = "{\"values\": {\"theme_mode\": {\"string\": \"dark\"}, " + entry +
                               ", \"last_viewed_team_id\": {\"string\": \"t1\"}}}";
    writeFile(path, content);
    auto store = PreferencesStore::open(path);
    // Keys come back in sorted order, not in the order of the file.
    EXPECT_EQ(store->keys(), QStringList({"last_viewed_team_id", "theme_mode"})) << entry.constData();
    EXPECT_EQ(store->getString("theme_mode"), "dark");
    EXPECT_EQ(store->droppedKeys(), QStringList({"a"}));
    // The file as it was is kept beside it; the store goes on with the rest.
    EXPECT_EQ(fileBytes(store->damagedFileBackup()), content);
    // Unlike a file damaged as a whole, this one stays in place and is only copied.
    EXPECT_TRUE(QFile::exists(path));
    store->setBool("flag", true);
    store->flush();
    // After the rewrite the dropped key is gone from the file and remains only in the backup.
    EXPECT_EQ(PreferencesStore::open(path)->keys(), QStringList({"flag", "last_viewed_team_id", "theme_mode"}));
  }
}

TEST_F(PreferencesStoreTest, AnExistingFileIsNarrowedToTheOwnerOnOpen) {
  // writeFile does not create folders, so the one for m_path has to be made first.
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  writeFile(m_path, "{\"values\": {\"k\": {\"bool\": true}}}");
  QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  auto store = PreferencesStore::open(m_path);
  EXPECT_EQ(store->getBool("k"), true);
  EXPECT_EQ(QFile::permissions(m_path) & 0x0077, 0);
}

TEST_F(PreferencesStoreTest, AFailedWriteKeepsTheValueAndRecordsTheError) {
  // A plain file takes the place of the parent folder, so creating that folder has to fail.
  writeFile(m_dir.filePath("blocker"), "a file where a folder should be");
  // Opening still works: nothing exists at that path, which counts as an empty store.
  auto store = PreferencesStore::open(m_dir.filePath("blocker/preferences.json"));
  store->setString("k", "v");
  // The timer's write fails here without throwing; the error is only recorded.
  QCoreApplication::processEvents();
  EXPECT_EQ(store->getString("k"), "v");
  ASSERT_TRUE(store->lastWriteError().has_value());
  // The change still counts as unwritten, so the direct flush below tries again and this time
  // throws.
  EXPECT_TRUE(store->hasPendingWrite());
  EXPECT_THROW(store->flush(), DeviceError);
}

}  // namespace
}  // namespace qv::platform::device
