#include "core/records/record_errors.h"

namespace qv::core {

ArgumentError::ArgumentError(const QString& message) : std::invalid_argument(message.toStdString()) {}

TypeError::TypeError(const QString& message) : std::logic_error(message.toStdString()) {}

}  // namespace qv::core
