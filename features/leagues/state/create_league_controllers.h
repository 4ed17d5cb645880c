#pragma once

#include <QString>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "platform/state/notifier.h"

// Founding a league from the create-league screen.
namespace qv::leagues {

// Creates a league through createOrganization, then waits for the league to
// reach the signed-in user's orgIds (the router admits a league page only
// then), at most 5 seconds. The state holds the new league's id, none at
// first. A response without a text id fails the action; a wait that ends
// by time-out or by a failing user document still stores the id, since the
// league exists and a retry would found a second one.
class CreateOrganizationController : public accounts::ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  // `name` arrives trimmed; `sport` is the sport's stored name.
  platform::async::Task<> create(QString name, QString sport, QString colorHex);
};

extern const platform::state::NotifierProvider<CreateOrganizationController> createOrganizationProvider;

}  // namespace qv::leagues
