/*
 * Keeps JSON objects in a text file, one per line, and redacts secrets before a line is written.
 * An append goes to the end of the file unless that would pass the size limit; then the file is
 * rewritten with its newest lines and the new one. Reading gives the objects back in file order.
 */
#include "platform/device/json_lines_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "platform/device/app_directories.h"
#include "platform/device/device_error.h"
#include "platform/device/secret_redaction.h"

namespace qv::platform::device {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

void appendJsonLine(const QString& filePath, const QJsonObject& object, qint64 maxBytes) {
  const auto fail = [&](const QString& why) {
    throw DeviceError("write-failed", QString("Could not append to %1: %2").arg(filePath, why));
  };
  const QString folder = QFileInfo(filePath).absolutePath();
  if (!QFileInfo::exists(folder)) {
    try {
      ensurePrivateFolder(folder);
    } catch (const DeviceError& error) {
      fail(error.what());
    }
  }
  // JSON escapes line breaks inside strings, so the one added here is the only one in the record.
  const QByteArray line = QJsonDocument(redactSecrets(object)).toJson(QJsonDocument::Compact) + '\n';
  // A limit of zero or less turns trimming off.
  if (maxBytes > 0 && QFileInfo(filePath).size() + line.size() > maxBytes) {
    QByteArray kept;
    {
      QFile old(filePath);
      if (old.open(QIODevice::ReadOnly)) kept = old.readAll().right(maxBytes / 2);
    }
    // The cut can fall inside a line, so everything up to the first break goes. With a limit of
    // 100 the last 50 bytes are read; a first break at index 12 drops 13 of them and keeps 37.
    if (const qsizetype firstBreak = kept.indexOf('\n'); firstBreak >= 0) {
      kept.remove(0, firstBreak + 1);
    } else {
      kept.clear();
    }
    // Replaces the file only on commit, so a failed rewrite leaves the old one in place.
    QSaveFile rewrite(filePath);
    if (!rewrite.open(QIODevice::WriteOnly)) fail(rewrite.errorString());
    rewrite.setPermissions(kOwnerOnly);
    const QByteArray content = kept + line;
    if (rewrite.write(content) != content.size() || !rewrite.commit()) fail(rewrite.errorString());
    return;
  }
  QFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly)) fail(file.errorString());
  // An existing file keeps its mode on open: narrow it every time.
  if (!file.setPermissions(kOwnerOnly)) fail(file.errorString());
  if (file.write(line) != line.size() || !file.flush()) fail(file.errorString());
}

QList<QJsonObject> readJsonLines(const QString& filePath) {
  QList<QJsonObject> objects;
  QFile file(filePath);
  // A file that can't be opened, such as one not written yet, reads as empty.
  if (!file.open(QIODevice::ReadOnly)) return objects;
  file.setPermissions(kOwnerOnly);
  while (!file.atEnd()) {
    const QJsonDocument document = QJsonDocument::fromJson(file.readLine());
    // Skips a blank or broken line, such as one cut short, and goes on with the next.
    if (document.isObject()) objects.append(document.object());
  }
  return objects;
}

}  // namespace qv::platform::device
