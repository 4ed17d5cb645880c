/*
 * Keeps the code beside the message, which std::runtime_error holds as UTF-8 for what().
 */
#include "platform/device/service_error.h"

namespace qv::platform::device {

ServiceError::ServiceError(QString code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(std::move(code)) {}

}  // namespace qv::platform::device
