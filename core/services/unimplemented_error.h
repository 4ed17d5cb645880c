#pragma once

#include <stdexcept>

namespace qv::core {

// Reading a start-up value that start-up never supplied: a programming
// fault, so it carries no message of its own.
class UnimplementedError : public std::logic_error {
 public:
  UnimplementedError() : std::logic_error("") {}
};

}  // namespace qv::core
