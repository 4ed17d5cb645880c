#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "features/accounts/state/result_controller.h"
#include "features/leagues/models/team_league_announcement.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

// A league's announcements: saving and deleting drafts, sending, and what
// reaches each team.
namespace qv::leagues {

enum class AnnouncementOutcomeKind { sent, draftSaved, draftDeleted };

// What the last announcement action did; a send carries how many people it
// reached.
struct AnnouncementOutcome {
  AnnouncementOutcomeKind kind = AnnouncementOutcomeKind::sent;
  int recipientCount = 0;

  bool operator==(const AnnouncementOutcome&) const = default;
};

// What sendOrgAnnouncement is sent: the title and message trimmed, and the
// draft's id only when a draft goes out.
QVariantMap sendOrgAnnouncementRequest(const QString& orgId, const std::optional<QString>& draftId,
                                       const QString& title, const QString& body);

// The announcement actions of one league; the state holds the last
// outcome, none at first.
class OrgAnnouncementController : public accounts::ResultController<std::optional<AnnouncementOutcome>> {
 public:
  explicit OrgAnnouncementController(QString orgId) : m_orgId(std::move(orgId)) {}

  platform::state::AsyncValue<std::optional<AnnouncementOutcome>> build() override {
    return platform::state::AsyncValue<std::optional<AnnouncementOutcome>>::data(std::nullopt);
  }
  // Nothing at all without a signed-in user. With a draft id only its title
  // and message change; without one a new draft is the signed-in user's.
  platform::async::Task<> saveDraft(std::optional<QString> draftId, QString title, QString body);
  // A response without a whole recipientCount fails the action.
  platform::async::Task<> send(std::optional<QString> draftId, QString title, QString body);
  platform::async::Task<> deleteDraft(QString announcementId);

 private:
  QString m_orgId;
};

extern const platform::state::NotifierProvider<OrgAnnouncementController>::Family<QString> orgAnnouncementProvider;
// The newest announcements delivered to a team, newest sentAt first, at
// most 20.
extern const platform::state::StreamProvider<std::vector<TeamLeagueAnnouncement>>::Family<QString>
    teamLeagueAnnouncementsProvider;

}  // namespace qv::leagues
