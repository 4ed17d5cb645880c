#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "platform/state/notifier.h"

namespace qv::leagues {

// Creates a season's playoff bracket from its seeds (seed 1 first); the
// state holds the new bracket's id, none at first. A response without a
// text id fails the action.
class SeedPlayoffsController : public accounts::ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  platform::async::Task<> seedPlayoffs(QString orgId, QString seasonId, QStringList seedTeamIds);
};

extern const platform::state::NotifierProvider<SeedPlayoffsController> seedPlayoffsProvider;

}  // namespace qv::leagues
