#pragma once

namespace qv::platform::docdb {

// Refuses a request the database would refuse ("invalid-argument"), saying why.
[[noreturn]] void refuseInvalidArgument(const char* why);

}  // namespace qv::platform::docdb
