/*
 * Builds the what() text, such as "[functions/not-found] No team", in the base class, which is
 * initialised before code and message are moved into their fields.
 */
#include "platform/functions/functions_exception.h"

namespace qv::platform::functions {

FunctionsException::FunctionsException(QString code, QString message, QVariantMap details)
    : std::runtime_error(QStringLiteral("[functions/%1] %2").arg(code, message).toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details)) {}

}  // namespace qv::platform::functions
