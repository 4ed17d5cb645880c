/*
 * Lets the person pick the theme mode and lays the choices out by hand. A tap writes the mode to
 * the theme preferences, and render then marks the option that matches the stored mode. Measuring
 * and placing share arrange, so the height reported to the parent layout agrees with where the
 * options go.
 */
#include "features/accounts/views/app_settings/appearance_section.h"

#include <algorithm>

#include "core/ui/layout/ruled_heading.h"
#include "features/accounts/state/theme_preferences_provider.h"
#include "features/accounts/views/app_settings/theme_mode_option.h"

namespace qv::accounts {

namespace {

constexpr int kHeaderGap = 14;
// This is the order on screen and in options(), where the tests pick options by index.
constexpr ThemeMode kModes[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};

}  // namespace

double themeOptionWidth(double availableWidth) { return std::clamp((availableWidth - 24) / 3, 96.0, 200.0); }

AppearanceSection::AppearanceSection(QWidget* parent)
    : ConsumerWidget(parent), m_header(new core::ui::PavSectionHeader(QStringLiteral("Appearance"), this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  for (const ThemeMode mode : kModes) {
    m_options.push_back(new ThemeModeOption(
        mode, false, [this, mode] { read(themePreferencesProvider.notifier())->setThemeMode(mode); }, this));
  }
}

void AppearanceSection::render() {
  const ThemeMode current = watch(themePreferencesProvider).themeMode;
  // Selection follows the preferences and not the tap itself, so exactly the option with the
  // stored mode is marked.
  for (ThemeModeOption* option : m_options) option->setSelected(option->mode() == current);
}

int AppearanceSection::arrange(int width, bool apply) const {
  const int headerHeight = m_header->sizeHint().height();
  if (apply) m_header->setGeometry(0, 0, width, headerHeight);
  const int optionWidth = int(themeOptionWidth(width));
  int x = 0;
  int y = headerHeight + kHeaderGap;
  for (ThemeModeOption* option : m_options) {
    // The check on x keeps the first option of a row in place even when it is too wide. At width
    // 300 the options are 96 wide and start at 0 and 108; a third at 216 would end at 312, so it
    // wraps.
    if (x > 0 && x + optionWidth > width) {
      x = 0;
      y += ThemeModeOption::kHeight + kGap;
    }
    if (apply) option->setGeometry(x, y, optionWidth, ThemeModeOption::kHeight);
    x += optionWidth + kGap;
  }
  return y + ThemeModeOption::kHeight;
}

int AppearanceSection::heightForWidth(int width) const { return arrange(width, false); }

// 3 * 200 + 2 * 12 is 624, the smallest width at which the options reach their upper bound of 200
// in one row.
QSize AppearanceSection::sizeHint() const { return QSize(3 * 200 + 2 * kGap, heightForWidth(3 * 200 + 2 * kGap)); }

void AppearanceSection::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  arrange(width(), true);
}

}  // namespace qv::accounts
