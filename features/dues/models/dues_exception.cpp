/*
 * Builds a dues refusal from its code and its message text.
 */
#include "features/dues/models/dues_exception.h"

namespace qv::dues {

DuesException::DuesException(QString code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(std::move(code)) {}

}  // namespace qv::dues
