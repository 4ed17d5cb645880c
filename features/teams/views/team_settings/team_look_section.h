#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/team.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavListRow;
}

namespace qv::teams {

// The team's photo and jersey. On its own page two rows of a "Look" group;
// in the settings hub the photo with its upload controls and the jersey
// graphic with "Edit jersey". Upload failures are shown as they come.
class TeamLookSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  TeamLookSection(QString teamId, Team team, bool embedded, QWidget* parent = nullptr);

  core::ui::PavListRow* photoRow() const { return m_photoRow; }    // null when embedded
  core::ui::PavListRow* jerseyRow() const { return m_jerseyRow; }  // null when embedded

  void pickPhoto();
  void openJerseyDesigner();

 protected:
  void render() override;

 private:
  QWidget* pageRows();
  QWidget* hubBlocks();

  QString m_teamId;
  Team m_team;
  core::ui::PavListRow* m_photoRow = nullptr;
  core::ui::PavListRow* m_jerseyRow = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

// "Sash · auto numbers": the pattern's label and the number colour's word.
QString jerseyRowValue(const JerseyDesign& jersey);

}  // namespace qv::teams
