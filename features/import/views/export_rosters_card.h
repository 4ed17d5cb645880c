#pragma once

#include <QString>
#include <optional>

#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::importing {

inline constexpr const char* kRosterExportFailedText = "Couldn't build that export. Try again.";
inline constexpr const char* kNoPlayersToExportText = "No players to export yet.";

// The league roster export's card, shown in an adaptive sheet: how many
// teams it covers and the button that builds and saves the file. A failure
// is reported, an empty league warns, and an export with rows closes the
// sheet.
class ExportRostersCard : public platform::state::ConsumerWidget {
 public:
  explicit ExportRostersCard(QString orgId, QWidget* parent = nullptr);

  core::ui::PavButton* button() const { return m_button; }
  QString teamsLine() const;

 protected:
  void render() override;

 private:
  void exportChanged(const platform::state::AsyncValue<std::optional<int>>& next);

  QString m_orgId;
  core::ui::ThemedText* m_teams = nullptr;
  core::ui::PavButton* m_button = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<int>>>> m_listening;
};

}  // namespace qv::importing
