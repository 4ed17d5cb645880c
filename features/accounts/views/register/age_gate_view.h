#pragma once

#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextButton;
class PavTextField;
class ThemedText;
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
  // Why Continue waits, while it does for the year typed.
  core::ui::ThemedText* refusalLine() const { return m_refusal; }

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
  core::ui::ThemedText* m_refusal;
  bool m_busy = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::accounts
