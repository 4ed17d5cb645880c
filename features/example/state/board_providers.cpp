#include "features/example/state/board_providers.h"

namespace qv::example {

const platform::state::Provider<BoardRepository> boardRepositoryProvider(
    "boardRepositoryProvider",
    [](platform::state::Ref& ref) { return BoardRepository(*ref.watch(core::firebaseFirestoreProvider)); });
const platform::state::Provider<BoardFunctionsRepository> boardFunctionsRepositoryProvider(
    "boardFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return BoardFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });
const platform::state::StreamProvider<std::vector<BoardNote>>::Family<QString> boardNotesProvider(
    "boardNotesProvider", [](platform::state::Ref& ref, const QString& boardId) {
      return ref.watch(boardRepositoryProvider).watchNotes(boardId);
    });

}  // namespace qv::example
