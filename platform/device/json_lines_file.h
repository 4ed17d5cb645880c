#pragma once

#include <QString>

class QJsonObject;

namespace qv::platform::device {

// Appends one compact JSON object and a line break to the file, creating it
// (and its folder) readable by the owner only. Throws DeviceError
// "write-failed".
void appendJsonLine(const QString& filePath, const QJsonObject& object);

}  // namespace qv::platform::device
