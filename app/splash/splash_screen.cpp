/*
 * Shows the logo in the middle of a plain surface and, if the page stays up for kSignOutDelay,
 * fades in a sign-out button near the bottom. The first show starts the timer, the timer reveals
 * the button, and arrange places both children on each resize and again at the reveal.
 */
#include "app/splash/splash_screen.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/ui/navigation/pav_logo.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/views/sign_out_button.h"
#include "platform/state/consumer_widget.h"

namespace qv::app {
namespace {

constexpr int kSideMargin = 24;
constexpr int kBottomMargin = 48;
constexpr int kMaxButtonWidth = 240;

}  // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent), m_logo(new core::ui::PavLogo(26, 18, this)), m_signOut(new accounts::SignOutButton(this)) {
  setObjectName(QStringLiteral("splash_screen"));
  m_signOut->hide();
}

// isVisibleTo asks whether the button itself has been shown, so the answer holds even while the
// splash is not on screen.
bool SplashScreen::isSignOutShown() const { return m_signOut->isVisibleTo(this); }

void SplashScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it is shown again; the flag keeps the delay counting from
  // the first.
  if (m_started) return;
  m_started = true;
  // The app's clock, so that a test can move it; the timer goes with the page.
  platform::async::Clock& clock = *platform::state::containerOf(this).read(accounts::clockProvider);
  m_timer = clock.startTimer(kSignOutDelay, [this] { showSignOut(); });
}

void SplashScreen::showSignOut() {
  auto* opacity = new QGraphicsOpacityEffect(m_signOut);
  // Fully transparent before show(), so the button does not flash up ahead of the fade.
  opacity->setOpacity(0);
  m_signOut->setGraphicsEffect(opacity);
  m_signOut->show();
  arrange();
  auto* fade = new QPropertyAnimation(opacity, "opacity", opacity);
  fade->setDuration(int(kSignOutFade.count()));
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->setEasingCurve(QEasingCurve::Linear);
  // Painted straight again once in full view.
  connect(fade, &QPropertyAnimation::finished, m_signOut, [this] { m_signOut->setGraphicsEffect(nullptr); });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void SplashScreen::arrange() {
  const QSize logo = m_logo->sizeHint();
  m_logo->setGeometry(QRect(QPoint((width() - logo.width()) / 2, (height() - logo.height()) / 2), logo));
  // At a width of 200 the margins leave 152; at 320 they leave 272, cut to 240; below 48 the
  // result is 0, not negative.
  const int buttonWidth = std::min(kMaxButtonWidth, std::max(0, width() - 2 * kSideMargin));
  const int buttonHeight = m_signOut->sizeHint().height();
  m_signOut->setGeometry((width() - buttonWidth) / 2, height() - kBottomMargin - buttonHeight, buttonWidth,
                         buttonHeight);
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), core::surfaceColor(this));
}

}  // namespace qv::app
