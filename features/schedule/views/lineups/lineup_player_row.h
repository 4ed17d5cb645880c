#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/ui/base/ink_pressable.h"
#include "features/teams/models/roster_entry.h"

namespace qv::core::ui {
class EasedLevel;
}

namespace qv::schedule {

// A candidate of the picker or the roster panel: avatar, name and details;
// marked (tinted, checked) when in this spot or placed elsewhere. A row
// given new inputs changes in place, its tint easing in or out.
class LineupPlayerRow : public core::ui::InkPressable {
  Q_OBJECT
 public:
  LineupPlayerRow(teams::RosterEntry entry, std::function<void()> onTap, std::optional<QString> placedOn,
                  bool inThisSpot, bool compact, QWidget* parent = nullptr);

  void setInputs(teams::RosterEntry entry, std::function<void()> onTap, std::optional<QString> placedOn,
                 bool inThisSpot);
  const QString& uid() const { return m_entry.uid; }
  // How far the marked tint is drawn: 0 none, 1 full.
  core::ui::EasedLevel& tint() const { return *m_tint; }

  QString name() const;
  QString details() const;
  bool isMarked() const { return m_inThisSpot || m_placedOn.has_value(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double avatarSize() const { return m_compact ? 38 : 48; }
  double verticalPadding() const { return m_compact ? 9 : 12; }

  teams::RosterEntry m_entry;
  std::optional<QString> m_placedOn;
  bool m_inThisSpot;
  bool m_compact;
  core::ui::EasedLevel* m_tint;
};

}  // namespace qv::schedule
