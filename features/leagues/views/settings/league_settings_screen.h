#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavEyebrow;
}

namespace qv::leagues {

// The league's settings hub for its admins, over the live league: embedded
// in the league home a header with the summary over two columns (details
// and leaving; the season and the ways the league ends), on its own page
// one column under the league's identity. Any failed settings action,
// started here or from its sheets and pickers, is reported here. Made
// again alike when the league, its seasons, its admins or the running
// state change, keeping scroll and focus.
class LeagueSettingsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueSettingsScreen(QString orgId, bool owner, bool embedded, QWidget* parent = nullptr);

  // The embedded header's summary; null on the page or before the league shows.
  core::ui::PavEyebrow* summary() const { return m_summary; }

 protected:
  void render() override;

 private:
  void listen();

  QString m_orgId;
  bool m_owner;
  bool m_embedded;
  QWidget* m_content = nullptr;
  core::ui::PavEyebrow* m_summary = nullptr;
  QString m_shownKey;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::leagues
