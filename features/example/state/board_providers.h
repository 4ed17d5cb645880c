#pragma once

#include <vector>

#include "core/backend/backend_providers.h"
#include "features/example/data/board_repository.h"
#include "platform/state/providers.h"

namespace qv::example {

inline const auto boardRepositoryProvider = platform::state::Provider<BoardRepository>(
    "boardRepositoryProvider",
    [](platform::state::Ref& ref) { return BoardRepository(*ref.watch(core::firebaseFirestoreProvider)); });

inline const auto boardFunctionsRepositoryProvider = platform::state::Provider<BoardFunctionsRepository>(
    "boardFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return BoardFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

// The notes of one board, live.
inline const auto boardNotesProvider = platform::state::StreamProvider<std::vector<BoardNote>>::family<QString>(
    "boardNotesProvider", [](platform::state::Ref& ref, const QString& boardId) {
      return ref.watch(boardRepositoryProvider).watchNotes(boardId);
    });

}  // namespace qv::example
