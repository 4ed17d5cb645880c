/*
 * Keeps the message as the exception's text and the code beside it.
 */
#include "platform/device/device_error.h"

namespace qv::platform::device {

DeviceError::DeviceError(QString code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(std::move(code)) {}

}  // namespace qv::platform::device
