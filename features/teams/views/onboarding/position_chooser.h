#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qv::core::ui {
class PavChoicePill;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// "POSITION" (muted until a position is chosen, then in the accent) over a
// pill "Anywhere" (no position) and one per position of the sport; the chosen
// one is selected.
class PositionChooser : public QWidget {
  Q_OBJECT

 public:
  PositionChooser(QStringList positions, std::optional<QString> value,
                  std::function<void(std::optional<QString>)> onChange, QWidget* parent = nullptr);

  void setValue(std::optional<QString> value);
  // The "Anywhere" pill first, then the positions.
  const std::vector<core::ui::PavChoicePill*>& pills() const { return m_pills; }
  core::ui::ThemedText* caption() const { return m_caption; }

 private:
  QStringList m_positions;
  core::ui::ThemedText* m_caption;
  std::vector<core::ui::PavChoicePill*> m_pills;
};

}  // namespace qv::teams
