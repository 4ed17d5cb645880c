#pragma once

#include <QString>

#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::polls {

// The polls' callable: reminding the members who have not voted.
class PollFunctionsRepository {
 public:
  explicit PollFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // How many members were reminded (0: everyone had voted). A response
  // without a whole "remindedCount" fails with FunctionsException "internal".
  platform::async::Task<int> sendPollReminder(QString pollId, QString teamId) const;

  bool operator==(const PollFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::polls
