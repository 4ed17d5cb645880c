/*
 * Sends the admin and invite requests of a league to the backend and reports how each ended. The
 * action controllers share one helper that runs a callable as their action and answers whether it
 * succeeded. Joining takes another path, through runForResult, because its state has to hold the
 * joined league's id.
 */
#include "features/leagues/state/league_admin_controllers.h"

#include <QVariantMap>
#include <memory>
#include <stdexcept>

#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

namespace {

// Runs one callable as the controller's action, keeping the provider while
// it runs though the screen that asked may go.
async::Task<bool> callAsAction(platform::state::ActionController& controller, platform::state::Ref& ref, QString name,
                               QVariantMap request, std::function<void(const QVariantMap&)> answered = {}) {
  // The repository is read before the first suspension and copied into the work.
  const OrganizationFunctionsRepository functions = ref.read(organizationFunctionsRepositoryProvider);
  platform::state::KeepAliveLink kept = ref.keepAlive();
  std::function<async::Task<>()> work = [functions, name, request, answered]() -> async::Task<> {
    async::Task<QVariantMap> calling = functions.call(name, request);
    const QVariantMap response = co_await calling;
    // The handler runs inside the action, so when it throws, the action fails just as if the call
    // itself had.
    if (answered) answered(response);
  };
  const bool done = co_await runAction(controller, std::move(work));
  // The link is given up only after the action has finished, so the provider lives long enough to
  // receive the result.
  kept.cancel();
  co_return done;
}

}  // namespace

async::Task<std::optional<QString>> OrgAdminActions::inviteAdmin(QString email, QString orgId) {
  // The code is shared between this coroutine and the handler, which is copied along with the
  // work; a plain captured copy would never bring the answer back.
  auto code = std::make_shared<std::optional<QString>>();
  const QVariantMap request{{QStringLiteral("orgId"), orgId}, {QStringLiteral("email"), email}};
  async::Task<bool> running =
      callAsAction(*this, ref(), QStringLiteral("inviteOrgAdmin"), request, [code](const QVariantMap& response) {
        const QVariant answered = response.value(QStringLiteral("code"));
        // Throwing turns an answer without a text code into a failed action, so done is false and
        // the caller gets none.
        if (answered.typeId() != QMetaType::QString) throw std::runtime_error("inviteOrgAdmin answered no code");
        *code = answered.toString();
      });
  const bool done = co_await running;
  // The code is passed on only when the whole action succeeded.
  co_return done ? *code : std::nullopt;
}

async::Task<bool> OrgAdminActions::removeAdmin(QString orgId, QString uid) {
  // This is no coroutine: it hands back callAsAction's task, which owns the name and request but
  // holds the controller and ref by reference.
  return callAsAction(*this, ref(), QStringLiteral("removeOrgAdmin"),
                      {{QStringLiteral("orgId"), orgId}, {QStringLiteral("uid"), uid}});
}

async::Task<bool> OrgAdminActions::transferOwnership(QString orgId, QString uid) {
  return callAsAction(*this, ref(), QStringLiteral("transferOrgOwnership"),
                      {{QStringLiteral("orgId"), orgId}, {QStringLiteral("uid"), uid}});
}

async::Task<bool> OrgInviteActionsController::revoke(QString inviteId) {
  // The league id comes from the controller and not from the caller, so an instance acts on the
  // league it was made for.
  return callAsAction(*this, ref(), QStringLiteral("revokeOrgInvite"),
                      {{QStringLiteral("orgId"), m_orgId}, {QStringLiteral("inviteId"), inviteId}});
}

async::Task<bool> OrgInviteActionsController::resend(QString inviteId, std::optional<QString> email) {
  QVariantMap request{{QStringLiteral("orgId"), m_orgId}, {QStringLiteral("inviteId"), inviteId}};
  // Without an address the key is left out entirely, not sent as an empty text.
  if (email) request.insert(QStringLiteral("email"), *email);
  return callAsAction(*this, ref(), QStringLiteral("resendOrgInvite"), std::move(request));
}

// Unlike founding a league, joining does not wait for the membership to reach the user's document:
// the id is stored as soon as the call answers.
async::Task<> JoinOrganizationController::join(QString code) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  std::function<async::Task<std::optional<QString>>()> joining = [functions,
                                                                  code]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling =
        functions.call(QStringLiteral("redeemOrgInvite"), {{QStringLiteral("code"), code}});
    const QVariantMap response = co_await calling;
    const QVariant orgId = response.value(QStringLiteral("orgId"));
    // A missing or non-text id must fail, or the state would hold an empty league id as if the
    // join had worked.
    if (orgId.typeId() != QMetaType::QString) throw std::runtime_error("redeemOrgInvite answered no league id");
    co_return std::optional<QString>(orgId.toString());
  };
  co_await runForResult(std::move(joining));
}

const platform::state::NotifierProvider<OrgAdminActions> orgAdminActionsProvider("orgAdminActionsProvider");
// A family, so each league id has its own controller and a running action on one league's invites
// leaves the others' state alone.
const platform::state::NotifierProvider<OrgInviteActionsController>::Family<QString> orgInviteActionsProvider(
    "orgInviteActionsProvider");
const platform::state::NotifierProvider<JoinOrganizationController> joinOrganizationProvider(
    "joinOrganizationProvider");

}  // namespace qv::leagues
