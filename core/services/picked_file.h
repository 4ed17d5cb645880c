#pragma once

#include <QByteArray>
#include <QString>

namespace qv::core {

// All bytes of a file the user picked: a path or a file:// address. A read
// failure throws platform::device::DeviceError "read-failed" with the file
// system's reason.
QByteArray readPickedFileBytes(const QString& pickedFile);

}  // namespace qv::core
