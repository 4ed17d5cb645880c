#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "features/leagues/models/organization.h"
#include "features/leagues/views/league_identity_picker.h"
#include "platform/async/task.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::leagues {

class OrgSettingsActions;

// "League name": the trimmed name is saved (even when unchanged) and the
// sheet closes; a blank name or a running settings action saves nothing,
// and a failed save leaves the sheet open.
class LeagueNameSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxNameLength = 50;

  LeagueNameSheet(QString orgId, QString name, QWidget* parent = nullptr);

  core::ui::PavTextField* field() const { return m_field; }
  core::ui::PavButton* saveButton() const { return m_save; }
  void save();

 protected:
  void render() override;

 private:
  QString m_orgId;
  core::ui::PavTextField* m_field;
  core::ui::PavButton* m_save;
};

// "Logo & color" over the live league: a colour takes effect at once (the
// current one writes nothing), "Upload logo" picks a photo and uploads it,
// "Done" only closes.
class LeagueLogoSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit LeagueLogoSheet(QString orgId, QWidget* parent = nullptr);

  LeagueIdentityPicker* picker() const { return m_picker; }  // null until the league shows
  void chooseColor(const QString& colorHex);
  void pickAndUploadLeagueLogo();

 protected:
  void render() override;

 private:
  QWidget* content(const Organization& league);

  QString m_orgId;
  QWidget* m_view = nullptr;
  std::optional<Organization> m_shown;
  QPointer<LeagueIdentityPicker> m_picker;
  bool m_running = false;
};

// The sheets and pickers of the league's details, each shown over the
// flow's page; a picker closes once its choice is written and stays open,
// usable again, when the write fails.
platform::async::Task<> showLeagueNameSheet(platform::state::FlowAnchor anchor, QString orgId, QString name);
platform::async::Task<> showLeagueLogoSheet(platform::state::FlowAnchor anchor, QString orgId);
platform::async::Task<> showLeagueSportPicker(platform::state::FlowAnchor anchor,
                                              std::shared_ptr<OrgSettingsActions> actions, teams::TeamSport current);
platform::async::Task<> showLeagueTimeZonePicker(platform::state::FlowAnchor anchor,
                                                 std::shared_ptr<OrgSettingsActions> actions, QString current);

}  // namespace qv::leagues
