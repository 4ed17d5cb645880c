#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/theme/text_style.h"
#include "core/ui/base/ink_pressable.h"
#include "core/ui/controls/icon_label_row.h"
#include "core/ui/controls/pill_colors.h"

class QGraphicsDropShadowEffect;
class QVariantAnimation;

namespace qv::core {
struct AppTheme;
}

namespace qv::core::ui {

struct PavButtonOptions {
  QString key;   // objectName, for tests and accessibility tools
  QString icon;  // icon font name; empty: none
  PavPillTier tier = PavPillTier::primary;
  double height = 52;
  bool fullWidth = false;
  std::optional<double> iconSize;
  std::optional<double> fontSize;
  // Display-only pills: full colour and announced enabled without an action.
  bool keepColorsWithoutAction = false;
  double elevation = 0;
};

// What a button shows, resolved from its options and theme.
struct PavButtonLook {
  bool dimmed = false;
  double fontSize = 0;
  double iconSize = 0;
  double horizontalPadding = 0;
  TextStyle label;    // colour is the foreground
  PillColors colors;  // dimmed colours when dimmed
};

PavButtonLook pavButtonLook(const PavButtonOptions& options, bool hasAction, const AppTheme& theme);

// The pill-shaped button that carries most actions: optional icon and a
// one-line label, centred, in the tier's colours; dimmed without an action.
class PavButton : public InkPressable {
  Q_OBJECT

 public:
  PavButton(const QString& label, std::function<void()> action = {}, PavButtonOptions options = {},
            QWidget* parent = nullptr);

  QString label() const { return m_label; }
  void setLabel(const QString& label);
  // Another tier and icon in place (the current answer of a row of choices).
  void setTier(PavPillTier tier, const QString& icon);
  const PavButtonOptions& options() const { return m_options; }
  // Animated over 200 ms.
  void setElevation(double elevation);

  PavButtonLook look() const;
  bool isDimmed() const { return look().dimmed; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void pressableChanged() override;

 private:
  IconLabelRow content(const PavButtonLook& look) const;
  void applyShadow(double elevation);

  QString m_label;
  PavButtonOptions m_options;
  double m_shownElevation = 0;
  QGraphicsDropShadowEffect* m_shadow = nullptr;
  QVariantAnimation* m_elevationAnimation = nullptr;
};

// The floating "add" action of the feature tabs.
class PavAddButton : public PavButton {
  Q_OBJECT

 public:
  PavAddButton(const QString& label, std::function<void()> action, QWidget* parent = nullptr);
};

}  // namespace qv::core::ui
