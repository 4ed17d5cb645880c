#pragma once

#include <QWidget>

class QVBoxLayout;

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {
class PavNumberedSteps;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// The left pane of a two-pane sign-in page: eyebrow, headline, the product's
// one-line pitch and, when asked, its three selling points; a rule line
// along its right edge.
class AuthMarketingPanel : public core::ui::ThemeAware<QWidget> {
 public:
  static inline const QString kPitch = QStringLiteral(
      "One place for the schedule, the roster, the group chat, and the dues. No spreadsheet, no group text that "
      "scrolls past the important part.");

  AuthMarketingPanel(const QString& eyebrow, const QString& headline, bool showSellingPoints,
                     QWidget* parent = nullptr);

  core::ui::ThemedText* eyebrow() const { return m_eyebrow; }
  core::ui::ThemedText* headline() const { return m_headline; }
  core::ui::PavNumberedSteps* sellingPoints() const { return m_sellingPoints; }  // null when not shown
  // 64 on a wide pane, down to 28 on a narrow one (an eighth of its width).
  static int sidePadding(int paneWidth);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void themeChanged() override;

 private:
  void holdSellingPoints();

  core::ui::ThemedText* m_eyebrow;
  core::ui::ThemedText* m_headline;
  core::ui::PavNumberedSteps* m_sellingPoints = nullptr;
  QVBoxLayout* m_column;
};

}  // namespace qv::accounts
