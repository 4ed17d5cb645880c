#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/teams/models/team.h"
#include "features/teams/models/team_enums.h"

namespace qv::core::ui {
class PavChoicePill;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

class JerseyView;

// The team in the team settings: its jersey with the number 23, its name,
// and a line of the season (when given) and the number of players.
class TeamIdentityRow : public QWidget {
  Q_OBJECT

 public:
  TeamIdentityRow(const Team& team, const std::optional<QString>& seasonName, int players, QWidget* parent = nullptr);

  JerseyView* jersey() const { return m_jersey; }
  core::ui::ThemedText* line() const { return m_line; }

 private:
  JerseyView* m_jersey;
  core::ui::ThemedText* m_line;
};

// "FALL 2026 · 12 PLAYERS"; " PLAYERS" also for one.
QString teamIdentityLine(const std::optional<QString>& seasonName, int players);

// "FORMAT" over "6 on 6" and "4 on 4", the given format selected.
class VolleyballFormatRow : public QWidget {
  Q_OBJECT

 public:
  VolleyballFormatRow(VolleyballFormat format, std::function<void(VolleyballFormat)> onChanged,
                      QWidget* parent = nullptr);

  core::ui::PavChoicePill* pill(VolleyballFormat format) const;

 private:
  core::ui::PavChoicePill* m_six;
  core::ui::PavChoicePill* m_four;
};

// A member's roster avatar: the photo when there is one, else the jersey
// number (trimmed, "-" when empty, muted then) in a rounded square.
class JerseyNumberAvatar : public QWidget {
  Q_OBJECT

 public:
  JerseyNumberAvatar(double size, const QString& number, const QString& photoUrl, const QString& name,
                     QWidget* parent = nullptr);

  const QString& shownNumber() const { return m_number; }
  bool showsPhoto() const { return m_photo != nullptr; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double m_size;
  QString m_number;
  QWidget* m_photo = nullptr;
};

// A muted label taking the free width, then the value in bold monospace, or
// "NOT SET" muted without one.
class LabelledValueRow : public QWidget {
  Q_OBJECT

 public:
  LabelledValueRow(const QString& label, const std::optional<QString>& value, QWidget* parent = nullptr);

  core::ui::ThemedText* value() const { return m_value; }

 private:
  core::ui::ThemedText* m_value;
};

// A band ruled above and below: a name's avatar, on the given colour or else
// the name's own, and the name.
class NameAvatarRow : public QWidget {
  Q_OBJECT

 public:
  NameAvatarRow(const QString& name, std::optional<QColor> colour, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::teams
