#include "features/leagues/views/demo/exit_demo_button.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "features/leagues/state/demo_league_controllers.h"
#include "platform/async/task.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

// Keeps the exit controller listened until the exit ends, so a banner
// rebuilt meanwhile (its league's teams going away redraws the dashboard)
// still hears how it ended.
platform::async::Task<> exitDemo(platform::state::FlowAnchor anchor, QString orgId) {
  auto controller = anchor.container().read(exitDemoLeagueProvider.notifier());
  anchor.keepListened(exitDemoLeagueProvider);
  platform::async::Task<> exiting = controller->exit(std::move(orgId));
  co_await exiting;
}

}  // namespace

ExitDemoButton::ExitDemoButton(QString orgId, ExitDemoButtonOptions options, QWidget* parent)
    : QWidget(parent),
      m_orgId(std::move(orgId)),
      m_button(new ui::PavButton(kLabel, [this] { tap(); },
                                 {.key = QStringLiteral("exit_demo_button"),
                                  .icon = QStringLiteral("logout"),
                                  .tier = ui::PavPillTier::inverse,
                                  .height = options.height,
                                  .fullWidth = options.fullWidth,
                                  .fontSize = 13})) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_button);
  setSizePolicy(options.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ExitDemoButton::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_controller.active()) return;
  platform::state::Container& container = platform::state::containerOf(this);
  // Listened while shown; an exit another button started shows here too.
  m_controller =
      container.listen(exitDemoLeagueProvider, [this](const auto*, const auto& next) { stateChanged(next); });
  show(container.read(exitDemoLeagueProvider).isLoading());
}

void ExitDemoButton::tap() {
  if (m_leaving) return;
  // Busy at once, so a second tap before the state arrives starts nothing.
  show(true);
  platform::async::spawn(exitDemo(platform::state::FlowAnchor(this), m_orgId), QStringLiteral("exit demo league"));
}

void ExitDemoButton::show(bool leaving) {
  m_leaving = leaving;
  m_button->setLabel(leaving ? kBusyLabel : kLabel);
  if (leaving) {
    m_button->setAction({});
  } else {
    m_button->setAction([this] { tap(); });
  }
}

void ExitDemoButton::stateChanged(const platform::state::AsyncValue<bool>& state) {
  core::showErrorToUser(state, this, platform::state::containerOf(this));
  const bool* exited = state.value();
  const bool done = exited && *exited && !state.isLoading();
  show(state.isLoading() || done);
  if (!done) return;
  if (platform::router::Router* router = platform::router::routerOf(this)) router->goNamed(QStringLiteral("teams"));
}

}  // namespace qv::leagues
