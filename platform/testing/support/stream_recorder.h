#pragma once

#include <QStringList>
#include <vector>

#include "platform/async/stream.h"
#include "platform/async/subscription.h"
#include "platform/testing/support/error_code.h"

namespace qv::platform::testing {

// Listens to a stream for as long as it lives and keeps what arrived: the
// values in order and each error's code.
template <class T>
struct Recorder {
  std::vector<T> values;
  QStringList errors;
  async::Subscription subscription;

  explicit Recorder(const async::Stream<T>& stream) {
    subscription = stream.listen([this](const T& value) { values.push_back(value); },
                                 [this](std::exception_ptr error) { errors.push_back(errorCode(error)); });
  }
};

}  // namespace qv::platform::testing
