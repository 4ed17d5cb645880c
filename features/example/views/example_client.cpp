#include "features/example/views/example_client.h"

#include "core/composition/client_install.h"
#include "features/example/views/board_notes_view.h"

namespace qv::example {

void installExampleClient(core::ClientInstall& install) {
  install.addRoute(core::RouteList::team,
                   {
                       .path = QStringLiteral("/boards/:boardId"),
                       .name = QStringLiteral("board"),
                       .builder =
                           [](const platform::router::RouteState& state) {
                             return platform::router::Page{
                                 .widget = std::make_unique<BoardNotesView>(state.pathParameters.value("boardId"))};
                           },
                   });
}

}  // namespace qv::example
