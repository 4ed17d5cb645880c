#pragma once

namespace qv::core {
class ClientInstall;
}

namespace qv::example {

// The example's routes: "/boards/:boardId" (name "board") shows the board's notes.
void installExampleClient(core::ClientInstall& install);

}  // namespace qv::example
