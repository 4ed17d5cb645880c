#pragma once

#include <memory>

#include "platform/docdb/database.h"
#include "platform/docdb/engine.h"

namespace qv::platform::docdb {

// The caller of a session at the moment of each access, for live listeners;
// a session that is gone acts signed out.
inline CallerSource callerSourceOf(const std::shared_ptr<Database>& database) {
  return [weak = std::weak_ptr<Database>(database)] {
    auto alive = weak.lock();
    return alive ? alive->caller() : Caller{};
  };
}

}  // namespace qv::platform::docdb
