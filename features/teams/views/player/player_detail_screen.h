#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/accounts/models/firestore_user.h"
#include "features/dues/models/dues_status.h"
#include "features/schedule/state/player_season_stats.h"
#include "features/schedule/state/roster_rows.h"
#include "features/teams/models/team_enums.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// A section header over a muted sentence.
class TitledNote : public QWidget {
 public:
  TitledNote(const QString& title, const QString& text, QWidget* parent = nullptr);
};

// The jersey number (where the sport has numbers), the name and the
// position, role and join date.
class PlayerHeader : public QWidget {
 public:
  PlayerHeader(const schedule::RosterRow& row, bool wide, const core::DateTime& joinedAt, bool hasNumbers,
               QWidget* parent = nullptr);
};

// "This season": Said in, Reply rate, Dues and, wide, Polls created.
class PlayerSeasonStatsRow : public QWidget {
 public:
  PlayerSeasonStatsRow(const schedule::PlayerSeasonStats& stats, dues::DuesStatus duesStatus, bool wide,
                       QWidget* parent = nullptr);
};

// The past events, newest first: date, event, location and the reply.
class RsvpHistoryTable : public QWidget {
 public:
  explicit RsvpHistoryTable(const std::vector<schedule::EventAvailability>& past, QWidget* parent = nullptr);
};

// One coming event with the member's reply.
class UpcomingEventRow : public QWidget {
 public:
  explicit UpcomingEventRow(const schedule::EventAvailability& entry, QWidget* parent = nullptr);
};

// The member's e-mail and phone as rows that copy, and the other teams.
class ContactSection : public QWidget {
 public:
  explicit ContactSection(const std::optional<accounts::FirestoreUser>& user, QWidget* parent = nullptr);
};

// What the page shows, gathered from its providers on each render.
struct PlayerDetailData {
  std::optional<QString> viewerUid;
  bool viewerIsManager = false;
  std::optional<TeamRole> viewerRole;
  TeamSport sport = TeamSport::other;
  std::optional<QString> seasonId;
  std::optional<schedule::RosterRow> row;  // none: not on the team
  schedule::PlayerSeasonStats stats;
  std::optional<accounts::FirestoreUser> user;
  bool wide = false;

  bool canEdit(const QString& uid) const;
  bool canManage(const QString& uid) const;
  bool operator==(const PlayerDetailData&) const = default;
};

// "player-detail": one member of the team as teammates and staff see them.
class PlayerDetailScreen : public platform::state::ConsumerWidget {
  Q_OBJECT
 public:
  PlayerDetailScreen(QString teamId, QString uid, QWidget* parent = nullptr);
  const PlayerDetailData& data() const { return m_data; }
  core::ui::ThemedText* title() const { return m_title; }
  // Null when not offered.
  core::ui::PavButton* editButton() const { return m_edit; }
  void openEditor();

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  QString m_teamId;
  QString m_uid;
  PlayerDetailData m_data;
  std::optional<PlayerDetailData> m_built;
  core::ui::ThemedText* m_title;
  QWidget* m_barActions;
  QWidget* m_body = nullptr;
  core::ui::PavButton* m_edit = nullptr;
};

// "/teams/:teamId/players/:uid".
platform::router::PageBuilder playerDetailPage();

}  // namespace qv::teams
