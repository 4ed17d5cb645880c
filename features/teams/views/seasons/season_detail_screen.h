/*
 * Declares the page for one season of one team, keyed by the two ids given to the constructor. The
 * roster sits in an async view, while events and payment requests are plain vectors, each with a
 * subscription beside it, so a missing roster and an empty schedule are held in different ways.
 */
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/dues/models/payment_request.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/roster_entry.h"
#include "platform/async/stream.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
template <class T>
class AsyncValueView;
}
namespace qv::accounts {
class TitledPage;
}

namespace qv::teams {

// "/teams/:teamId/seasons/:seasonId", read-only: the season's roster, its
// schedule and its payment requests. Only the roster gates the page; an
// events or requests stream that fails leaves its section empty.
class SeasonDetailScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  SeasonDetailScreen(QString teamId, QString seasonId, QWidget* parent = nullptr);

  accounts::TitledPage* page() const { return m_page; }
  core::ui::AsyncValueView<std::vector<RosterEntry>>* roster() const { return m_roster; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow();
  void redraw();
  QWidget* content(const std::vector<RosterEntry>& entries);

  QString m_teamId;
  QString m_seasonId;
  accounts::TitledPage* m_page;
  core::ui::AsyncValueView<std::vector<RosterEntry>>* m_roster;
  std::vector<schedule::TeamEvent> m_events;
  std::vector<dues::PaymentRequest> m_requests;
  platform::async::Subscription m_eventsFeed;
  platform::async::Subscription m_requestsFeed;
  bool m_following = false;
  bool m_wide = false;
  // Empty until a roster value has been recorded, which keeps "nothing shown yet" apart from a
  // roster that is loading or has no entries.
  std::optional<platform::state::AsyncValue<std::vector<RosterEntry>>> m_shownRoster;
};

// The history page reaches this page by the route name "season-detail", so the route table has to
// register it under that name.
platform::router::PageBuilder seasonDetailPage();

}  // namespace qv::teams
