/*
 * Asks the "sendRsvpReminder" callable to remind an event's members and turns its untyped answer
 * into a checked int. The three ids travel as one map, the coroutine waits for the reply, and the
 * count is validated before it is returned.
 */
#include "features/schedule/data/event_functions_repository.h"

#include <QVariantMap>
#include <limits>

#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::schedule {

platform::async::Task<int> EventFunctionsRepository::sendRsvpReminder(QString teamId, QString seasonId,
                                                                      QString eventId) const {
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(QStringLiteral("sendRsvpReminder"));
  QVariantMap data{
      {QStringLiteral("teamId"), teamId}, {QStringLiteral("seasonId"), seasonId}, {QStringLiteral("eventId"), eventId}};
  platform::async::Task<QVariantMap> calling = callable.call(std::move(data));
  const QVariantMap response = co_await calling;
  const QVariant count = response.value(QStringLiteral("remindedCount"));
  const int type = count.typeId();
  // The stored type is tested first because toLongLong would also convert a string or a double. A
  // missing key gives an invalid QVariant, which matches none of the three.
  const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt;
  // Compared as 64 bits, so a count too large for int is refused before toInt could cut it down; 0
  // passes.
  if (!whole || count.toLongLong() < 0 || count.toLongLong() > std::numeric_limits<int>::max())
    throw platform::functions::FunctionsException(QStringLiteral("internal"),
                                                  QStringLiteral("sendRsvpReminder answered without remindedCount."));
  co_return count.toInt();
}

}  // namespace qv::schedule
