#pragma once

#include <stdexcept>

namespace qv::core {

// Put into the registration state when the person is 12 or younger.
class AgeGateRefusal : public std::runtime_error {
 public:
  AgeGateRefusal() : std::runtime_error("Sorry - we can't create a Quorvale account for you.") {}
};

}  // namespace qv::core
