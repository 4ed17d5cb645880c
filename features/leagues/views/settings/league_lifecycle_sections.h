#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "features/leagues/models/organization.h"

namespace qv::leagues {

struct LeagueActionCardOptions {
  QString icon;
  QString title;
  QString explanation;
  QString buttonLabel;
  bool wide = false;
  std::function<void()> action;  // none: the card does nothing
  bool destructive = false;
};

// One way for a league to end. Wide: a tinted card with its button; narrow:
// a row under a rule that runs the action itself, with no button.
class LeagueActionCard : public QWidget {
  Q_OBJECT

 public:
  explicit LeagueActionCard(LeagueActionCardOptions options, QWidget* parent = nullptr);

  // The wide card's button; null for the row.
  QWidget* button() const { return m_button; }
  // What a tap on the card starts (the button or the row); false without.
  bool hasAction() const { return static_cast<bool>(m_options.action); }
  const LeagueActionCardOptions& options() const { return m_options; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LeagueActionCardOptions m_options;
  QWidget* m_button = nullptr;
};

// Marks an archived league at the top of the hub.
class ArchivedLeagueBanner : public QWidget {
  Q_OBJECT

 public:
  explicit ArchivedLeagueBanner(bool owner, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// "Leave": an admin leaves; the owner is sent to hand the league on first.
// Nothing starts while `running`.
class LeagueLeaveSection : public QWidget {
  Q_OBJECT

 public:
  LeagueLeaveSection(const Organization& league, bool owner, bool embedded, bool running, QWidget* parent = nullptr);
};

// "When the league folds": archive or unarchive, and delete, for the owner
// only; a note for any other admin. Nothing starts while `running`.
class LeagueDangerZone : public QWidget {
  Q_OBJECT

 public:
  LeagueDangerZone(const Organization& league, bool owner, bool embedded, bool running, QWidget* parent = nullptr);
};

}  // namespace qv::leagues
