#pragma once

#include "core/log/app_logger.h"
#include "platform/state/providers.h"

namespace qv::core {

// The app's one logger; creating it switches the log console on and
// registers the logger with it once per process (entries persist in the
// data folder's log-console.jsonl).
AppLogger* createInAppLogger();

extern const platform::state::Provider<AppLogger*> inAppLoggerProvider;

template <class Reader>
AppLogger& readInAppLogger(Reader& ref) {
  return *ref.read(inAppLoggerProvider);
}

}  // namespace qv::core
