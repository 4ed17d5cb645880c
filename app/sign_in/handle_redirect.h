#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/data/organization_repository.h"
#include "platform/async/task.h"

namespace qv::core {
class AppLogger;
}
namespace qv::platform::state {
class Container;
class Ref;
}  // namespace qv::platform::state

namespace qv::app {

// The leagues whose ids are listed, read in queries of at most 30 ids and
// sorted by id; none without a query for no ids. A failed read is logged
// and gives none: the rules then go on without leagues.
platform::async::Task<std::vector<leagues::Organization>> fetchOrganizationsByIds(
    leagues::OrganizationRepository repository, QList<QString> orgIds, core::AppLogger* logger);

// The router's redirect: gathers the sign-in state, the user's document and
// the last-viewed values (without subscribing), fetches the user's leagues
// when a rule needs them and applies the rules. Never fails: an error is
// logged and the location stands.
platform::async::Task<std::optional<QString>> handleRedirect(platform::state::Container& container, QString location,
                                                             QMap<QString, QString> pathParameters);
platform::async::Task<std::optional<QString>> handleRedirect(platform::state::Ref& ref, QString location,
                                                             QMap<QString, QString> pathParameters);

}  // namespace qv::app
