/*
 * Runs the whole exchange as one coroutine: pick the seeds, ask in a sheet, then pass the team ids
 * to the controller and wait for it. The sheet's text and the ids come from the same `seeds`, so
 * what is confirmed is what gets sent.
 */
#include "features/leagues/views/brackets/seed_playoffs_flow.h"

#include <QStringList>

#include "core/ui/sheets/confirm_sheet.h"
#include "features/leagues/models/bracket_labels.h"
#include "features/leagues/state/seed_playoffs_controller.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace async = platform::async;
namespace ui = core::ui;

// Arguments are taken by value because the coroutine goes on using them after its first wait, when
// the caller's own may be gone.
async::Task<> confirmSeedPlayoffs(QWidget* context, QString orgId, std::optional<OrgSeason> season,
                                  Standings standings) {
  if (!season || !season->id) co_return;
  platform::state::FlowAnchor anchor(context);
  const std::shared_ptr<SeedPlayoffsController> controller = anchor.container().read(seedPlayoffsProvider.notifier());
  anchor.keepListened(seedPlayoffsProvider);
  const Standings seeds = playoffSeeds(standings);
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), {.title = seedPlayoffsTitle(seeds),
                                                                   .body = seedPlayoffsBody(seeds),
                                                                   .confirmLabel = QStringLiteral("Create bracket"),
                                                                   .tier = ui::PavConfirmTier::neutral,
                                                                   .eyebrow = QStringLiteral("PLAYOFFS")});
  const bool confirmed = co_await std::move(asking);
  // The screen can go away while the sheet is open, so the anchor is tested again after the wait.
  if (!confirmed || !anchor) co_return;
  QStringList seedTeamIds;
  // Table order is kept, so the first id is the top seed.
  for (const StandingRow& row : seeds) seedTeamIds << row.teamId;
  async::Task<> seeding = controller->seedPlayoffs(std::move(orgId), *season->id, std::move(seedTeamIds));
  co_await std::move(seeding);
}

}  // namespace qv::leagues
