#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/polls/models/poll_results.h"

namespace qv::core::ui {
class PavProgressBar;
class ThemedIcon;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::polls {

struct PollOptionRowOptions {
  std::function<void()> onTap;  // none: the row is inert
  bool showPercent = false;
  bool multiSelect = false;  // a tick box of a multiple-choice selection
  bool selected = false;
  bool mine = false;  // the member's own choice on a single-choice poll
  bool selectable = false;
  bool showLeading = false;
  double textSize = 14.5;
};

// One option of a poll: its state icon, text, count (and percentage), the
// "LEADING" mark and a bar filled to its share; a selectable row is a
// bordered box, highlighted when ticked or the member's own.
class PollOptionRow : public core::ui::ThemeAware<core::ui::Pressable> {
 public:
  PollOptionRow(const PollOptionResult& option, PollOptionRowOptions options, QWidget* parent = nullptr);

  // The state icon's name, empty when none is shown.
  QString iconName() const;
  QString countText() const;
  bool highlighted() const;
  bool showsLeading() const { return m_leading != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PollOptionResult m_option;
  PollOptionRowOptions m_options;
  core::ui::ThemedIcon* m_icon = nullptr;
  core::ui::ThemedText* m_count = nullptr;
  core::ui::ThemedText* m_leading = nullptr;
};

}  // namespace qv::polls
