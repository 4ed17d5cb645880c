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
    QString icon;                        // none when empty
    QString value;                       // none when empty
    QWidget* trailing = nullptr;         // replaces the value text
    std::function<void()> action;
    std::optional<ThemeColor> tint;      // icon, label and chevron
    bool bottomRule = false;
    bool chevron = false;
    bool sidePadding = true;
  };
  PavListRow(QString label, Options options, QWidget* parent = nullptr);

  ThemedText* label() const { return label_; }
  ThemedIcon* icon() const { return icon_; }
  ThemedText* valueText() const { return value_; }
  ThemedIcon* chevron() const { return chevron_; }
  bool hasBottomRule() const { return bottomRule_; }

  static constexpr int kMinHeight = 44;

 protected:
  void paintOverBand(QPainter& painter) override;

 private:
  ThemedText* label_ = nullptr;
  ThemedIcon* icon_ = nullptr;
  ThemedText* value_ = nullptr;
  ThemedIcon* chevron_ = nullptr;
  bool bottomRule_;
};

}  // namespace qv::core::ui
