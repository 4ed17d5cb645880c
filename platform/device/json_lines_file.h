#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace qv::platform::device {

// The one writer of the app's JSON-lines files (the log console, crash
// reports, analytics): appends one compact JSON object and a line break,
// with every secret redacted first (redactSecrets: invite and action codes,
// ID and bearer tokens, passwords). The file (and its folder, when missing)
// is created owner-only, and set owner-only again on every open, also when
// it was left readable by others. With maxBytes, a file that would grow past
// it is first cut to its newest half (whole lines). Throws DeviceError
// "write-failed".
void appendJsonLine(const QString& filePath, const QJsonObject& object, qint64 maxBytes = 0);

// The objects of a JSON-lines file in order; lines that are no JSON object
// are skipped. A missing file reads empty. The file is set owner-only.
QList<QJsonObject> readJsonLines(const QString& filePath);

}  // namespace qv::platform::device
