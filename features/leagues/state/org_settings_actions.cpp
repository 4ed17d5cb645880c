/*
 * Runs each settings change of a league as one action under runAction, which answers false and
 * keeps the error in the state when the work throws. Profile fields go through writeFields to the
 * repository; everything else calls a backend function by name, through callForText when the
 * response must hold a text, or through callForLeague when only success counts. Both paths read
 * their repository first and hand the work copies of what it needs, so the work itself does not
 * touch the controller.
 */
#include "features/leagues/state/org_settings_actions.h"

#include <stdexcept>

#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

namespace {

// The controller comes by reference and must outlive the task, while the repository, id and
// changes are copied into the coroutine frame and again into the work. Each caller fills one field
// of the changes and leaves the others at their defaults, so setting the color does not rewrite
// the name.
async::Task<bool> writeFields(OrgSettingsActions& controller, OrganizationRepository repository, QString orgId,
                              OrgFieldChanges changes) {
  std::function<async::Task<>()> work = [repository, orgId, changes]() -> async::Task<> {
    async::Task<> writing = repository.updateOrgFields(orgId, changes);
    co_await writing;
  };
  async::Task<bool> running = runAction(controller, std::move(work));
  co_return co_await running;
}

}  // namespace

async::Task<bool> OrgSettingsActions::setLeagueName(QString name) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  const OrgFieldChanges changes{.name = name};
  async::Task<bool> writing = writeFields(*this, repository, m_orgId, changes);
  co_return co_await writing;
}

async::Task<bool> OrgSettingsActions::setLeagueSport(teams::TeamSport sport) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  const OrgFieldChanges changes{.sport = sport};
  async::Task<bool> writing = writeFields(*this, repository, m_orgId, changes);
  co_return co_await writing;
}

async::Task<bool> OrgSettingsActions::setLeagueTimezone(QString timezone) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  const OrgFieldChanges changes{.timezone = timezone};
  async::Task<bool> writing = writeFields(*this, repository, m_orgId, changes);
  co_return co_await writing;
}

async::Task<bool> OrgSettingsActions::setLeagueColor(QString colorHex) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  const OrgFieldChanges changes{.colorHex = colorHex};
  async::Task<bool> writing = writeFields(*this, repository, m_orgId, changes);
  co_return co_await writing;
}

async::Task<bool> OrgSettingsActions::uploadLeagueLogo(QByteArray imageBytes) {
  // Base64 makes the raw bytes plain ASCII, so fromLatin1 loses nothing: FF D8 FF becomes "/9j/".
  // The content type is fixed, whatever the bytes hold.
  const QVariantMap request{{QStringLiteral("orgId"), m_orgId},
                            {QStringLiteral("imageBase64"), QString::fromLatin1(imageBytes.toBase64())},
                            {QStringLiteral("contentType"), QStringLiteral("image/jpeg")}};
  // The response must hold a logoUrl for the action to succeed, but its text goes to a holder that
  // is not read afterwards.
  async::Task<bool> uploading =
      callForText(QStringLiteral("uploadOrgLogo"), request, QStringLiteral("logoUrl"), std::make_shared<QString>());
  co_return co_await uploading;
}

async::Task<std::optional<QString>> OrgSettingsActions::enablePublicLink() {
  // Shared with the work, which fills it only after the response passed its check. The flag
  // decides the answer, so a failure gives none instead of an empty id.
  const auto shareId = std::make_shared<QString>();
  async::Task<bool> enabling = callForText(QStringLiteral("enableOrgPublicSharing"),
                                           {{QStringLiteral("orgId"), m_orgId}}, QStringLiteral("shareId"), shareId);
  const bool enabled = co_await enabling;
  co_return enabled ? std::optional<QString>(*shareId) : std::nullopt;
}

async::Task<bool> OrgSettingsActions::disablePublicLink() {
  return callForLeague(QStringLiteral("disableOrgPublicSharing"));
}

async::Task<bool> OrgSettingsActions::leaveLeague() { return callForLeague(QStringLiteral("leaveOrganization")); }
async::Task<bool> OrgSettingsActions::archiveLeague() { return callForLeague(QStringLiteral("archiveOrganization")); }
async::Task<bool> OrgSettingsActions::unarchiveLeague() {
  return callForLeague(QStringLiteral("unarchiveOrganization"));
}

async::Task<bool> OrgSettingsActions::deleteLeague() { return callForLeague(QStringLiteral("deleteOrganization")); }

async::Task<bool> OrgSettingsActions::callForText(QString callable, QVariantMap request, QString key,
                                                  std::shared_ptr<QString> answer) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  std::function<async::Task<>()> work = [functions, callable, request, key, answer]() -> async::Task<> {
    async::Task<QVariantMap> calling = functions.call(callable, request);
    const QVariantMap response = co_await calling;
    const QVariant value = response.value(key);
    // toString would turn a missing key into an empty text and a number into digits, so the type
    // decides before anything is written to answer.
    if (value.typeId() != QMetaType::QString)
      throw std::runtime_error(callable.toStdString() + " answered no " + key.toStdString());
    *answer = value.toString();
  };
  async::Task<bool> running = runAction(*this, std::move(work));
  co_return co_await running;
}

async::Task<bool> OrgSettingsActions::callForLeague(QString callable) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const QVariantMap request{{QStringLiteral("orgId"), m_orgId}};
  std::function<async::Task<>()> work = [functions, callable, request]() -> async::Task<> {
    async::Task<QVariantMap> calling = functions.call(callable, request);
    // The response is dropped: only a throw makes the action fail.
    co_await calling;
  };
  async::Task<bool> running = runAction(*this, std::move(work));
  co_return co_await running;
}

const platform::state::NotifierProvider<OrgSettingsActions>::Family<QString> orgSettingsProvider("orgSettingsProvider");

}  // namespace qv::leagues
