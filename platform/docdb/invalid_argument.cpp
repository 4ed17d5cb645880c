/*
 * Throws a DocDbError that carries ErrorCode::InvalidArgument and the given reason, read as
 * Latin-1.
 */
#include "platform/docdb/invalid_argument.h"

#include <QString>

#include "platform/docdb/error.h"

namespace qv::platform::docdb {

void refuseInvalidArgument(const char* why) { throw DocDbError(ErrorCode::InvalidArgument, QString::fromLatin1(why)); }

}  // namespace qv::platform::docdb
