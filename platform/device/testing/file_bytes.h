#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qv::platform::device {

// What the file at path holds, empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace qv::platform::device
