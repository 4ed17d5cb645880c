#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "platform/async/task.h"

namespace qv::leagues {

// The league's teams, one row each; a tap closes the sheet with the team's id.
class LeagueTeamPickerSheet : public QWidget {
  Q_OBJECT

 public:
  LeagueTeamPickerSheet(const QString& title, const std::vector<std::pair<QString, QString>>& teams,
                        QWidget* parent = nullptr);
};

// The picked team's id; none when the sheet is dismissed.
platform::async::Task<std::optional<QString>> pickLeagueTeam(QWidget* context, QString title,
                                                             std::vector<std::pair<QString, QString>> teams);

}  // namespace qv::leagues
