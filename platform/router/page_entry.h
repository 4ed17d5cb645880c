#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "platform/router/route.h"
#include "platform/router/route_state.h"
#include "platform/router/route_table.h"
#include "platform/router/router_error.h"

namespace qv::platform::router {

// One entry of a page stack as the router holds it; the router view builds
// and keeps a widget per entry id.
struct PageEntry {
  enum class Kind { page, shell, error };

  Kind kind = Kind::page;
  quint64 id = 0;
  RouteState state;
  const Route* route = nullptr;  // the page's route, or the shell route

  // A shell: one stack per branch (empty until the branch is first shown),
  // the branch shown, and the shell's place in the table.
  std::vector<std::vector<PageEntry>> branches;
  int currentBranch = 0;
  MatchStep shellStep{};

  // An error page: why no route's page is shown.
  RouterErrorCode errorCode = RouterErrorCode::notFound;
  QString errorMessage;
};

}  // namespace qv::platform::router
