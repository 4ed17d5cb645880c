#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::example {

// The example's server side: the "pinBoardNote" callable (board owners
// only) and the access rules of boards/{boardId}/notes and members.
void installExampleServer(ServerInstall& install);

}  // namespace qv::backend::example
