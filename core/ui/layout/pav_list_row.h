#pragma once

#include <optional>

#include "core/ui/layout/pav_hover_row.h"

namespace qv::core::ui {

class ThemedIcon;
class ThemedText;

// A settings entry: icon, label taking the free width, then a trailing view
// or a value text, and a chevron; in a hover row that runs the action.
class PavListRow : public PavHoverRow {
 public:
  struct Options {
    QString icon;                 // none when empty
    QString value;                // none when empty
    QWidget* trailing = nullptr;  // replaces the value text
    std::function<void()> action;
    std::optional<ThemeColor> tint;  // icon, label and chevron
    bool bottomRule = false;
    bool chevron = false;
    bool sidePadding = true;
  };
  PavListRow(QString label, Options options, QWidget* parent = nullptr);

  // Shows `value` in place of the value text (none when empty); a row made
  // with a trailing view keeps it.
  void setValue(const QString& value);

  ThemedText* label() const { return m_label; }
  ThemedIcon* icon() const { return m_icon; }
  ThemedText* valueText() const { return m_value; }
  ThemedIcon* chevron() const { return m_chevron; }
  bool hasBottomRule() const { return m_bottomRule; }

  static constexpr int kMinHeight = 44;

 protected:
  void paintOverBand(QPainter& painter) override;

 private:
  ThemedText* m_label = nullptr;
  ThemedIcon* m_icon = nullptr;
  ThemedText* m_value = nullptr;
  ThemedIcon* m_chevron = nullptr;
  bool m_trailing;
  bool m_bottomRule;
};

}  // namespace qv::core::ui
