/*
 * Calls the backend function that reminds a poll's non-voters and turns its loosely typed answer
 * into a checked int.
 */
#include "features/polls/data/poll_functions_repository.h"

#include <QVariantMap>
#include <limits>

#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::polls {

platform::async::Task<int> PollFunctionsRepository::sendPollReminder(QString pollId, QString teamId) const {
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(QStringLiteral("sendPollReminder"));
  QVariantMap data{{QStringLiteral("teamId"), teamId}, {QStringLiteral("pollId"), pollId}};
  platform::async::Task<QVariantMap> calling = callable.call(std::move(data));
  const QVariantMap response = co_await calling;
  const QVariant count = response.value(QStringLiteral("remindedCount"));
  const int type = count.typeId();
  // The type is tested because toLongLong() would also convert a text "3", and would give 0 for a
  // missing key, which callers read as everyone having voted. The bounds keep the toInt() below
  // from going negative or overflowing.
  const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt;
  if (!whole || count.toLongLong() < 0 || count.toLongLong() > std::numeric_limits<int>::max())
    throw platform::functions::FunctionsException(QStringLiteral("internal"),
                                                  QStringLiteral("sendPollReminder answered without remindedCount."));
  co_return count.toInt();
}

}  // namespace qv::polls
