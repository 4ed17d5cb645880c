#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/polls/models/poll_results.h"

namespace qv::core::ui {
class EasedLevel;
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
// bordered box, highlighted when ticked or the member's own. New data
// changes the row in place, so it keeps focus and hover, and its box eases
// between the plain and the highlighted look.
class PollOptionRow : public core::ui::ThemeAware<core::ui::Pressable> {
 public:
  PollOptionRow(const PollOptionResult& option, PollOptionRowOptions options, QWidget* parent = nullptr);

  void setOption(const PollOptionResult& option, PollOptionRowOptions options);

  qint64 index() const { return m_option.index; }
  // The state icon's name, empty when none is shown.
  QString iconName() const;
  QString countText() const;
  bool highlighted() const;
  bool showsLeading() const;
  // How far the box is drawn highlighted: 0 plain, 1 highlighted.
  const core::ui::EasedLevel& highlight() const { return *m_highlight; }
  core::ui::EasedLevel& highlight() { return *m_highlight; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PollOptionResult m_option;
  PollOptionRowOptions m_options;
  core::ui::ThemedIcon* m_icon;
  core::ui::ThemedText* m_text;
  core::ui::ThemedText* m_count;
  core::ui::ThemedText* m_leading;
  core::ui::PavProgressBar* m_bar;
  core::ui::EasedLevel* m_highlight;
};

}  // namespace qv::polls
