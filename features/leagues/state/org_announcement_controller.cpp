/*
 * Turns each announcement action into a deferred coroutine that runForResult runs and whose
 * outcome becomes the controller's state. Each action reads its repository from ref and copies the
 * ids and texts first, so the coroutine works on its own captures and does not go back to the
 * controller. Drafts are saved and deleted through OrganizationRepository, while sending goes
 * through a callable whose response must hold a valid recipient count before a sent outcome
 * exists. A provider at the end streams a team's received announcements independently of the
 * controller.
 */
#include "features/leagues/state/org_announcement_controller.h"

#include <stdexcept>

#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

namespace {

using Outcome = std::optional<AnnouncementOutcome>;

// A whole number, which the callable's JSON may carry as a double.
int recipientCountOf(const QVariantMap& response) {
  const QVariant value = response.value(QStringLiteral("recipientCount"));
  const bool number =
      value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
  const double count = value.toDouble();
  // The range is negated so that NaN fails too, and it is tested before the cast, which is
  // undefined for a double outside qint64. A response of 3.0 gives 3, while 3.5 becomes 3 in the
  // cast, differs and throws; the 1e9 limit keeps the result inside int.
  if (!number || !(count >= 0 && count <= 1e9) || count != double(qint64(count)))
    throw std::runtime_error("sendOrgAnnouncement answered no recipient count");
  return int(count);
}

}  // namespace

QVariantMap sendOrgAnnouncementRequest(const QString& orgId, const std::optional<QString>& draftId,
                                       const QString& title, const QString& body) {
  QVariantMap request{{QStringLiteral("orgId"), orgId},
                      {QStringLiteral("title"), title.trimmed()},
                      {QStringLiteral("body"), body.trimmed()}};
  if (draftId) request.insert(QStringLiteral("announcementId"), *draftId);
  return request;
}

async::Task<> OrgAnnouncementController::saveDraft(std::optional<QString> draftId, QString title, QString body) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid) co_return;
  const auto user = ref().read(accounts::currentUserStreamProvider);
  // Stays empty while the user stream has no value or holds no user; the draft is then saved
  // without a name rather than refused.
  const std::optional<QString> name =
      user.value() && user.value()->has_value() ? (*user.value())->displayName : std::nullopt;
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  const QString orgId = m_orgId;
  const QString createdBy = *uid;
  // A lambda coroutine reaches its captures through the closure, so this function object has to
  // outlive the task it starts.
  std::function<async::Task<Outcome>()> saving = [repository, orgId, draftId, title = title.trimmed(),
                                                  body = body.trimmed(), createdBy, name]() -> async::Task<Outcome> {
    async::Task<QString> writing = repository.saveAnnouncementDraft(orgId, draftId, title, body, createdBy, name);
    co_await writing;
    co_return Outcome(AnnouncementOutcome{.kind = AnnouncementOutcomeKind::draftSaved});
  };
  co_await runForResult(std::move(saving));
}

async::Task<> OrgAnnouncementController::send(std::optional<QString> draftId, QString title, QString body) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const QVariantMap request = sendOrgAnnouncementRequest(m_orgId, draftId, title, body);
  std::function<async::Task<Outcome>()> sending = [functions, request]() -> async::Task<Outcome> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("sendOrgAnnouncement"), request);
    const QVariantMap response = co_await calling;
    co_return Outcome(
        AnnouncementOutcome{.kind = AnnouncementOutcomeKind::sent, .recipientCount = recipientCountOf(response)});
  };
  co_await runForResult(std::move(sending));
}

async::Task<> OrgAnnouncementController::deleteDraft(QString announcementId) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  const QString orgId = m_orgId;
  std::function<async::Task<Outcome>()> deleting = [repository, orgId, announcementId]() -> async::Task<Outcome> {
    async::Task<> removing = repository.deleteAnnouncement(orgId, announcementId);
    co_await removing;
    co_return Outcome(AnnouncementOutcome{.kind = AnnouncementOutcomeKind::draftDeleted});
  };
  co_await runForResult(std::move(deleting));
}

const platform::state::NotifierProvider<OrgAnnouncementController>::Family<QString> orgAnnouncementProvider(
    "orgAnnouncementProvider");

const platform::state::StreamProvider<std::vector<TeamLeagueAnnouncement>>::Family<QString>
    teamLeagueAnnouncementsProvider("teamLeagueAnnouncementsProvider", [](platform::state::Ref& ref,
                                                                          const QString& teamId) {
      return ref.watch(organizationRepositoryProvider).watchTeamLeagueAnnouncements(teamId);
    });

}  // namespace qv::leagues
