#pragma once

#include <QString>

#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::schedule {

// The schedule's callable: reminding the members who have not answered.
class EventFunctionsRepository {
 public:
  explicit EventFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // How many members were reminded (0: everyone had answered). A response
  // without a whole "remindedCount" fails with FunctionsException "internal".
  platform::async::Task<int> sendRsvpReminder(QString teamId, QString seasonId, QString eventId) const;

  bool operator==(const EventFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::schedule
