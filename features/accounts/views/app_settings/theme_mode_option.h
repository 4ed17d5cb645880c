#pragma once

#include "core/ui/base/pressable.h"
#include "features/accounts/models/theme_preferences_data.h"

namespace qv::accounts {

// "System", "Light", "Dark".
QString themeModeLabel(ThemeMode mode);

// One theme choice: the mode's preview over its label, a check when it is
// the chosen one. The whole card is the button.
class ThemeModeOption : public core::ui::Pressable {
  Q_OBJECT

 public:
  ThemeModeOption(ThemeMode mode, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  ThemeMode mode() const { return m_mode; }
  QSize sizeHint() const override;

  static constexpr int kHeight = 104;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ThemeMode m_mode;
};

}  // namespace qv::accounts
