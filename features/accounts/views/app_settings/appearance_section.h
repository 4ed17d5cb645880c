#pragma once

#include <vector>

#include "platform/state/consumer_widget.h"

namespace qv::accounts {

class ThemeModeOption;

// Each option's width at an available width: a third of what is left after
// the two gaps, from 96 to 200.
double themeOptionWidth(double availableWidth);

// "Appearance" over the three theme choices; a tap sets the theme mode.
class AppearanceSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit AppearanceSection(QWidget* parent = nullptr);

  const std::vector<ThemeModeOption*>& options() const { return m_options; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  static constexpr int kGap = 12;

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the options in wrapping rows; returns the height used.
  int arrange(int width, bool apply) const;

  QWidget* m_header;
  std::vector<ThemeModeOption*> m_options;
};

}  // namespace qv::accounts
