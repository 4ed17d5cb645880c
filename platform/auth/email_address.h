#pragma once

#include <QString>

namespace qv::platform::auth {

// The address as accounts store it (trimmed, lower-cased); throws
// AuthException "invalid-email" unless it has the shape name@domain.tld.
QString normalizedEmail(const QString& email);

}  // namespace qv::platform::auth
