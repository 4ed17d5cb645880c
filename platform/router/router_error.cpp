/*
 * Keeps the message as UTF-8 in std::runtime_error, where message() decodes it again.
 */
#include "platform/router/router_error.h"

namespace qv::platform::router {

RouterError::RouterError(RouterErrorCode code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(code) {}

}  // namespace qv::platform::router
