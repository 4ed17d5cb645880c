#pragma once

#include <QString>
#include <chrono>

#include "platform/docdb/value.h"

namespace qv::platform::docdb {
struct AccessRequest;
}

namespace qv::backend {

// How far a time a device sets (a message's or a poll's creation, a typing
// mark) may lie from the server's clock: devices' clocks drift, but not by
// hours.
inline constexpr std::chrono::minutes kClientClockSkew{5};

// Whether `data[key]` is a timestamp within kClientClockSkew of the write's
// own time; absent or of another type is not.
bool isNearRequestTime(const platform::docdb::Map* data, const QString& key,
                       const platform::docdb::AccessRequest& request);

// Whether `micros` (microseconds since the epoch) lies within
// kClientClockSkew of the write's own time.
bool isNearRequestTime(qint64 micros, const platform::docdb::AccessRequest& request);

// Whether `data[key]` is exactly the write's time: what a server timestamp
// in the write became, a time the backend owns.
bool isRequestTime(const platform::docdb::Map* data, const QString& key, const platform::docdb::AccessRequest& request);

}  // namespace qv::backend
