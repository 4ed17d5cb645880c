#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qv::core::ui {
class PavChoicePill;
}

namespace qv::teams {

// The profile editor's position choice: "POSITION", muted, over "Any"
// (nothing chosen) and one pill per position; the caller keeps the value.
class PositionPills : public QWidget {
  Q_OBJECT

 public:
  PositionPills(QStringList positions, std::optional<QString> chosen,
                std::function<void(std::optional<QString>)> onChange, QWidget* parent = nullptr);

  void setChosen(const std::optional<QString>& chosen);
  // "Any" first, then the positions.
  const std::vector<core::ui::PavChoicePill*>& pills() const { return m_pills; }

 private:
  QStringList m_positions;
  std::vector<core::ui::PavChoicePill*> m_pills;
};

}  // namespace qv::teams
