#pragma once

#include <vector>

#include "core/backend/backend_providers.h"
#include "features/example/data/board_repository.h"
#include "platform/state/providers.h"

namespace qv::example {

extern const platform::state::Provider<BoardRepository> boardRepositoryProvider;

extern const platform::state::Provider<BoardFunctionsRepository> boardFunctionsRepositoryProvider;

// The notes of one board, live.
extern const platform::state::StreamProvider<std::vector<BoardNote>>::Family<QString> boardNotesProvider;

}  // namespace qv::example
