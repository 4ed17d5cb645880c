#pragma once

#include <QString>
#include <exception>

namespace qv::core {

// The text of any thrown value: what() for standard exceptions, a fixed
// phrase for anything else.
QString describeError(std::exception_ptr error);

// Errors that mean the code is wrong rather than the world: the logic_error
// family (invalid argument, out of range, length, domain) and the bad-cast,
// bad-access and bad-call errors of the standard library.
bool isProgrammingError(std::exception_ptr error);

}  // namespace qv::core
