/*
 * Decides where a navigation should go instead, or that it may stand. Both overloads of
 * handleRedirect run the same template, which first copies what the rules need out of the
 * container or ref and then passes those copies to a coroutine. That coroutine fetches the user's
 * leagues if the rules ask for them, applies the rules and logs a change of location. Errors
 * before and after the first wait are caught in separate places, and both end in no redirect.
 */
#include "app/sign_in/handle_redirect.h"

#include "app/redirect/redirect_rules.h"
#include "app/sign_in/router_listenable.h"
#include "app/state/last_viewed_providers.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/pending_account_setup.h"
#include "features/leagues/state/league_repository_providers.h"
#include "platform/state/container.h"

namespace qv::app {
namespace {

using platform::async::Task;

// What one evaluation reads from the container, all before its first wait.
struct RedirectSources {
  RedirectInput input;
  leagues::OrganizationRepository repository;
  core::AppLogger* logger;
};

// Uses read throughout, so a later change to one of these values does not by itself run the
// redirect again; the router is told through RouterListenable.
template <class Reader>
RedirectSources readSources(Reader& ref, core::AppLogger* logger, QString location,
                            QMap<QString, QString> pathParameters) {
  RedirectInput input;
  input.location = std::move(location);
  input.userState = ref.read(routerListenableProvider);
  input.pathParameters = std::move(pathParameters);
  const auto document = ref.read(accounts::currentUserStreamProvider);
  // Two layers may be empty: the stream may have no value yet, or its value may be "no document".
  // In both cases input.user stays unset.
  if (document.value() && document.value()->has_value()) input.user = **document.value();
  input.lastViewedTeamId = ref.read(lastViewedTeamProvider);
  input.lastViewedLeagueId = ref.read(lastViewedLeagueProvider);
  input.lastViewedWasTeam = ref.read(lastViewedWasTeamProvider);
  input.pendingInviteLocation = ref.read(pendingInviteProvider);
  input.ageGatePending = ref.read(accounts::pendingAccountSetupProvider) == accounts::AccountSetupStage::needsAge;
  return RedirectSources{std::move(input), ref.read(leagues::organizationRepositoryProvider), logger};
}

void logSkipped(core::AppLogger* logger) {
  logger->logWarning(QStringLiteral("[handleRedirect] skipped due to error"), std::current_exception(),
                     platform::state::captureStackTrace());
}

// Takes the sources by value, so the coroutine owns them across its wait and never goes back to
// the ref.
Task<std::optional<QString>> decide(RedirectSources sources) {
  try {
    RedirectInput input = std::move(sources.input);
    // The fetch dereferences input.user, so needsOrganizations may only say yes when there is a
    // user document.
    if (needsOrganizations(input)) {
      Task<std::vector<leagues::Organization>> fetching =
          fetchOrganizationsByIds(sources.repository, input.user->orgIds, sources.logger);
      std::vector<leagues::Organization> fetched = co_await fetching;
      input = input.withOrganizations(std::move(fetched));
    }
    // A failed fetch does not skip this step: it arrives here as an empty list of leagues.
    std::optional<QString> target = redirectFor(input);
    if (target) sources.logger->logInfo(QStringLiteral("[handleRedirect] %1 -> %2").arg(input.location, *target));
    co_return target;
  } catch (...) {
    logSkipped(sources.logger);
  }
  co_return std::nullopt;
}

// handle is not a coroutine itself, so its error path needs a ready-made task that answers "no
// redirect".
Task<std::optional<QString>> standing() { co_return std::nullopt; }

template <class Reader>
Task<std::optional<QString>> handle(Reader& ref, QString location, QMap<QString, QString> pathParameters) {
  // Set before the try, so that the catch has a logger even when reading the provider is what
  // throws.
  core::AppLogger* logger = &core::AppLogger::instance();
  try {
    logger = ref.read(core::inAppLoggerProvider);
    // readSources runs to its end before decide is called; what it throws lands in the catch
    // below, while decide catches its own errors.
    return decide(readSources(ref, logger, std::move(location), std::move(pathParameters)));
  } catch (...) {
    logSkipped(logger);
    return standing();
  }
}

}  // namespace

Task<std::vector<leagues::Organization>> fetchOrganizationsByIds(leagues::OrganizationRepository repository,
                                                                 QList<QString> orgIds, core::AppLogger* logger) {
  if (orgIds.isEmpty()) co_return std::vector<leagues::Organization>();
  try {
    Task<std::vector<leagues::Organization>> reading = repository.organizationsByIds(std::move(orgIds));
    std::vector<leagues::Organization> organizations = co_await reading;
    co_return organizations;
  } catch (...) {
    // Caught here rather than in decide, whose catch would give up the redirect altogether.
    logger->logWarning(QStringLiteral("[handleRedirect] org fetch failed"), std::current_exception());
  }
  co_return std::vector<leagues::Organization>();
}

Task<std::optional<QString>> handleRedirect(platform::state::Container& container, QString location,
                                            QMap<QString, QString> pathParameters) {
  return handle(container, std::move(location), std::move(pathParameters));
}

Task<std::optional<QString>> handleRedirect(platform::state::Ref& ref, QString location,
                                            QMap<QString, QString> pathParameters) {
  return handle(ref, std::move(location), std::move(pathParameters));
}

}  // namespace qv::app
