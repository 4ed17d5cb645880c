/*
 * Turns a callable's name and request map into one awaited HTTPS call, whose answer or exception
 * goes straight to the caller.
 */
#include "features/leagues/data/organization_functions_repository.h"

#include "platform/functions/functions.h"

namespace qv::leagues {

platform::async::Task<QVariantMap> OrganizationFunctionsRepository::call(QString name, QVariantMap request) const {
  const platform::functions::HttpsCallable callable = m_functions->httpsCallable(name);
  co_return co_await callable.call(std::move(request));
}

}  // namespace qv::leagues
