#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qv::core::ui {
class PavIconButton;
class PavLogo;
}  // namespace qv::core::ui

namespace qv::accounts {

class AuthMarketingPanel;

struct AuthPageFrameOptions {
  // Two panes on a wide window: the marketing panel and the page's column.
  bool split = false;
  QString eyebrow;  // of the marketing panel
  QString headline;
  bool showSellingPoints = false;
  // The one-column layout begins with the logo.
  bool showLogo = false;
  // When given, a back arrow runs it: atop the one column, or atop the form
  // pane of a split page.
  std::function<void()> onBack;
  // At the foot of the page; taken over by the frame.
  QWidget* footer = nullptr;
  // One column: the footer ends the scrolling list (at the foot while the
  // list is short) instead of standing under it, so that a long form's last
  // control is not half hidden behind it on a short window.
  bool footerScrolls = false;
};

// The frame every sign-in page stands in. On a wide window (840 and up) a
// split page shows two panes: the marketing panel taking the free width and
// a 520-wide scrolling pane whose column (the content, then the footer) is
// centred in it. Otherwise one centred column at most 520 wide: the logo,
// the content scrolling, the footer fixed at the foot, and the back arrow.
class AuthPageFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 520;

  AuthPageFrame(QWidget* content, AuthPageFrameOptions options, QWidget* parent = nullptr);

  QWidget* content() const { return m_content; }
  QWidget* footer() const { return m_options.footer; }
  bool showsTwoPanes() const { return m_twoPanes; }
  AuthMarketingPanel* marketingPanel() const { return m_panel; }  // null in one column
  core::ui::PavIconButton* backButton() const { return m_back; }  // null without one
  core::ui::PavLogo* logo() const { return m_logo; }              // null without one

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void arrange();
  QWidget* makeBackButton();  // null without onBack
  QWidget* twoPanes();
  QWidget* oneColumn();

  QWidget* m_content;
  AuthPageFrameOptions m_options;
  QPointer<QWidget> m_body;
  bool m_arranged = false;
  bool m_twoPanes = false;
  AuthMarketingPanel* m_panel = nullptr;
  core::ui::PavIconButton* m_back = nullptr;
  core::ui::PavLogo* m_logo = nullptr;
};

}  // namespace qv::accounts
