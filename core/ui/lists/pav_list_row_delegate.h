#pragma once

#include "core/ui/lists/pav_list_delegate.h"

namespace qv::core::ui {

struct ListRow;

// Paints each row's ListRow as a PavListRow looks: the icon, the title
// taking the free width (over the subtitle on two-line rows), the value
// text and a chevron; every row at one height.
class PavListRowDelegate : public PavListDelegate {
 public:
  struct Options {
    bool twoLines = false;  // room for a subtitle under every title
    bool chevron = false;
    bool bottomRule = true;
  };
  explicit PavListRowDelegate(Options options, QObject* parent = nullptr);
  PavListRowDelegate() : PavListRowDelegate(Options{}) {}

  static constexpr int kMinHeight = 44;
  static constexpr int kVerticalPadding = 12;
  static constexpr double kIconSize = 19;
  static constexpr double kChevronSize = 18;
  static constexpr double kValueMaxWidth = 160;

  static TextStyle titleStyle(const AppTheme& theme);
  static TextStyle subtitleStyle(const AppTheme& theme);
  static TextStyle valueStyle(const AppTheme& theme);

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const AppTheme& theme, const QModelIndex& index, int width) const override;

 private:
  Options m_options;
};

}  // namespace qv::core::ui
