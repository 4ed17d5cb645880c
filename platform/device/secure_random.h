#pragma once

#include <QString>

namespace qv::platform::device {

// `bytes` bytes from the system's cryptographic random source, as URL-safe
// Base64 without padding: unguessable identifiers and tokens.
QString secureRandomToken(int bytes = 32);

}  // namespace qv::platform::device
