/*
 * Fetches a league's public view by share id and passes the callable's response on unchanged.
 */
#include "features/leagues/state/public_org_view_provider.h"

#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

namespace {

// The id is taken by value because the provider's lambda receives only a reference, which need not
// outlive the suspension at co_await.
async::Task<QVariantMap> publicOrgViewOf(platform::state::Ref& ref, QString shareId) {
  const OrganizationFunctionsRepository functions = ref.watch(organizationFunctionsRepositoryProvider);
  async::Task<QVariantMap> calling =
      functions.call(QStringLiteral("getPublicOrgView"), {{QStringLiteral("shareId"), shareId}});
  co_return co_await calling;
}

}  // namespace

const platform::state::FutureProvider<QVariantMap>::Family<QString> publicOrgViewProvider(
    "publicOrgViewProvider",
    [](platform::state::Ref& ref, const QString& shareId) { return publicOrgViewOf(ref, shareId); });

}  // namespace qv::leagues
