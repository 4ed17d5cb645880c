#include "backend/polls/poll_rules.h"

#include <exception>
#include <optional>
#include <set>

#include "backend/core/request_time.h"
#include "backend/core/text_limits.h"
#include "backend/teams/changed_keys.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_rules.h"
#include "core/records/record.h"
#include "features/polls/models/poll.h"
#include "features/polls/models/poll_paths.h"
#include "features/teams/models/team_role.h"
#include "platform/docdb/rules.h"

namespace qv::backend::polls {

namespace {

namespace docdb = platform::docdb;
using namespace qv::polls;
using docdb::Access;
using docdb::AccessRequest;

const QString kPoll = QStringLiteral("teams/{teamId}/polls/{pollId}");
const QString kVote = kPoll + QStringLiteral("/votes/{uid}");
// More options than a member would ever list: the composer sets no limit.
constexpr qsizetype kMaxPollOptions = 50;

QString param(const AccessRequest& request, const char* name) {
  return request.params.value(QString::fromLatin1(name));
}

template <class R>
std::optional<R> readAs(const docdb::Map* data) {
  if (!data) return std::nullopt;
  try {
    return core::fromData<R>(*data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool isTeamMember(const AccessRequest& request) { return teams::callerTeamRole(request).has_value(); }

bool isTeamManager(const AccessRequest& request) {
  const std::optional<qv::teams::TeamRole> role = teams::callerTeamRole(request);
  return role && qv::teams::isManagerRole(*role);
}

// ---- polls ----

bool isOwnNewPoll(const AccessRequest& request) {
  const std::optional<Poll> poll = readAs<Poll>(request.incoming);
  if (!poll || !request.uid || poll->createdBy != *request.uid || poll->status != PollStatus::open) return false;
  if (poll->question.trimmed().isEmpty() || !fitsLength(poll->question, kMaxPollTextLength)) return false;
  if (poll->options.size() < 2 || poll->options.size() > kMaxPollOptions) return false;
  for (const QString& option : poll->options) {
    if (option.trimmed().isEmpty() || !fitsLength(option, kMaxPollTextLength)) return false;
  }
  // Dated by the device, but not into the future, where it would stay on
  // top of every list, nor into the past.
  return poll->voteCounts == QList<qint64>(poll->options.size(), 0) && poll->voterCount == 0 &&
         isNearRequestTime(request.incoming, QStringLiteral("createdAt"), request);
}

// Only the status changes, from open to closed, by a manager or the creator
// while still on the team.
bool mayClosePoll(const AccessRequest& request) {
  const std::optional<Poll> before = readAs<Poll>(request.stored);
  const std::optional<Poll> after = readAs<Poll>(request.incoming);
  if (!request.uid || !before || !after) return false;
  if (before->status != PollStatus::open || after->status != PollStatus::closed) return false;
  for (const QString& key : teams::changedKeys(request.stored, *request.incoming)) {
    if (key != QLatin1String("status")) return false;
  }
  return isTeamMember(request) && (before->createdBy == *request.uid || isTeamManager(request));
}

// ---- votes ----

std::optional<Poll> pollOf(const AccessRequest& request) {
  const std::optional<docdb::Map> poll =
      request.document(pollsPath(param(request, "teamId")) + QLatin1Char('/') + param(request, "pollId"));
  return readAs<Poll>(poll ? &*poll : nullptr);
}

bool isOwnVotePath(const AccessRequest& request) { return request.uid && param(request, "uid") == *request.uid; }

// The caller's own vote on a poll still open at `now` (not closed, and
// before its deadline, which nothing stores the passing of), for options it
// has: one unless it allows several. The older single index is never written.
bool isOwnSoundVote(const AccessRequest& request, const core::DateTime& now) {
  const std::optional<Vote> vote = readAs<Vote>(request.incoming);
  if (!vote || !isOwnVotePath(request) || vote->uid != *request.uid || vote->optionIndex) return false;
  const std::optional<Poll> poll = pollOf(request);
  if (!poll || !poll->isOpen(now)) return false;
  const std::set<qint64> chosen(vote->optionIndexes.begin(), vote->optionIndexes.end());
  if (chosen.empty() || qsizetype(chosen.size()) != vote->optionIndexes.size()) return false;
  if (!poll->allowMultiple && chosen.size() > 1) return false;
  return *chosen.begin() >= 0 && *chosen.rbegin() < poll->options.size();
}

// Who voted for what is the team's to see unless the poll is anonymous;
// then each vote is its voter's alone.
bool mayReadVote(const AccessRequest& request) {
  if (!isTeamMember(request)) return false;
  const std::optional<Poll> poll = pollOf(request);
  return (poll && !poll->anonymous) || isOwnVotePath(request);
}

bool isVisibleVote(const AccessRequest& request) {
  if (isOwnVotePath(request)) return true;
  const std::optional<Poll> poll = pollOf(request);
  return poll && !poll->anonymous;
}

}  // namespace

void addPollRules(docdb::Rules& rules, const platform::async::Clock& clock) {
  rules.allowReads(kPoll, isTeamMember);
  rules.allow(kPoll, {Access::Create},
              [](const AccessRequest& request) { return isTeamMember(request) && isOwnNewPoll(request); });
  rules.allow(kPoll, {Access::Update}, mayClosePoll);

  rules.allow(kVote, {Access::Get}, mayReadVote);
  rules.allowList(kVote, isTeamMember, isVisibleVote);
  rules.allow(kVote, {Access::Create, Access::Update}, [&clock](const AccessRequest& request) {
    return isTeamMember(request) && isOwnSoundVote(request, teams::nowOf(clock));
  });
  // Taking one's own vote back, while the poll is open.
  rules.allow(kVote, {Access::Delete}, [&clock](const AccessRequest& request) {
    if (!isTeamMember(request) || !isOwnVotePath(request)) return false;
    const std::optional<Poll> poll = pollOf(request);
    return poll && poll->isOpen(teams::nowOf(clock));
  });
}

}  // namespace qv::backend::polls
