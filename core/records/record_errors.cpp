/*
 * Stores each error's text as UTF-8 in its standard base class, from which message() turns it back
 * into a QString.
 */
#include "core/records/record_errors.h"

namespace qv::core {

ArgumentError::ArgumentError(const QString& message) : std::invalid_argument(message.toStdString()) {}

TypeError::TypeError(const QString& message) : std::logic_error(message.toStdString()) {}

UserError::UserError(QString code, const QString& sentence)
    : std::runtime_error(sentence.toStdString()), m_code(std::move(code)) {}

}  // namespace qv::core
