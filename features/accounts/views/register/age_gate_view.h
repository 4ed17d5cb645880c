#pragma once

#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::accounts {

// "One more thing": the birth year a new Google or Apple account still owes.
// Shown by the login and registration pages while the set-up waits for it;
// it confirms or declines through the login controller and shows that
// controller's errors.
class AgeGateView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit AgeGateView(QWidget* parent = nullptr);

  // A year after this year minus 120, up to this year.
  static bool isValidYear(std::optional<int> year, int currentYear);

  core::ui::PavTextField* yearField() const { return m_year; }
  core::ui::PavButton* continueButton() const { return m_continue; }
  core::ui::PavTextButton* declineButton() const { return m_decline; }

 protected:
  void render() override;

 private:
  int currentYear();
  bool canConfirm();
  void confirm();
  void decline();
  void refresh();

  core::ui::PavTextField* m_year;
  core::ui::PavButton* m_continue;
  core::ui::PavTextButton* m_decline;
  bool m_busy = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::accounts
