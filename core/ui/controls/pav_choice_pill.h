#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/theme/text_style.h"
#include "core/ui/base/ink_pressable.h"
#include "core/ui/controls/icon_label_row.h"
#include "core/ui/controls/pill_colors.h"

namespace qv::core {
struct AppTheme;
}

namespace qv::core::ui {

struct PavChoicePillOptions {
  QString icon;
  PavPillTier selectedTier = PavPillTier::inverse;  // unused while not selected
  std::optional<double> height;
};

// Not selected, a pill ignores its tier: muted text and a faint outline.
PillColors choicePillColors(bool selected, PavPillTier selectedTier, const AppTheme& theme);
TextStyle choicePillLabelStyle(bool selected, const AppTheme& theme);

// One selectable pill of a segmented choice or filter group; the screen keeps
// which is selected and sets it.
class PavChoicePill : public InkPressable {
  Q_OBJECT

 public:
  PavChoicePill(const QString& label, bool selected, std::function<void()> action = {},
                PavChoicePillOptions options = {}, QWidget* parent = nullptr);

  QString label() const { return m_label; }
  void setLabel(const QString& label);
  PillColors colors() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void pressableChanged() override;

 private:
  IconLabelRow content() const;

  QString m_label;
  PavChoicePillOptions m_options;
};

}  // namespace qv::core::ui
