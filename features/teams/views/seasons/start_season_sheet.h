#pragma once

#include <QString>
#include <optional>

#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavHoverRow;
class PavTextField;
class ThemedIcon;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// The content of the "Start a season" sheet: the name (suggested from
// today's date when the sheet opens), carrying the newest season's active
// players forward, and "Start season", which closes the sheet once the
// season has started. Failures are shown as they come; the sheet stays.
class StartSeasonSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxNameLength = 50;

  explicit StartSeasonSheet(QString teamId, QWidget* parent = nullptr);

  core::ui::PavTextField* nameField() const { return m_name; }
  // Hidden while the team has no newest season.
  core::ui::PavHoverRow* carryForwardRow() const { return m_carryRow; }
  core::ui::ThemedText* carryForwardText() const { return m_carryText; }
  bool carriesForward() const { return m_carry; }
  core::ui::PavButton* startButton() const { return m_start; }

  void start();

 protected:
  void render() override;

 private:
  friend class StartSeasonFlow;

  void toggleCarry();

  QString m_teamId;
  core::ui::PavTextField* m_name;
  core::ui::PavHoverRow* m_carryRow;
  core::ui::ThemedIcon* m_checkbox;
  core::ui::ThemedText* m_carryText;
  core::ui::PavButton* m_start;
  bool m_carry = true;
  bool m_starting = false;
  std::optional<QString> m_lastSeasonId;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

// Opens the sheet for the team over the window of `context`.
void openStartSeasonSheet(QWidget* context, const QString& teamId);

}  // namespace qv::teams
