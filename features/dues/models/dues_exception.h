#pragma once

#include <QString>

#include "core/records/record_errors.h"

namespace qv::dues {

// A dues write refused before it reached the database: "not-found" (the
// payment or entry is no longer there), "out-of-range" (a sum past 64-bit
// cents), "invalid-argument" (a negative amount), "already-exists" (the
// member is on the request already). The message is the user's.
class DuesException : public core::UserError {
 public:
  using UserError::UserError;
};

}  // namespace qv::dues
