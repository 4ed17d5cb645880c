#include "platform/updater/update_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace qv::platform::updater {

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      m_heading(new QLabel(this)),
      m_message(new QLabel(this)),
      m_download(new QPushButton(QStringLiteral("Open download page"), this)),
      m_close(new QPushButton(QStringLiteral("Close"), this)) {
  setObjectName(QStringLiteral("update_window"));
  setAttribute(Qt::WA_StyledBackground);
  setWindowTitle(QStringLiteral("Software Update"));
  QFont headingFont = m_heading->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.45);
  m_heading->setFont(headingFont);
  for (QLabel* label : {m_heading, m_message}) {
    label->setWordWrap(true);
    label->setFixedWidth(kTextWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_close);
  buttons->addWidget(m_download);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 22, 24, 20);
  layout->setSpacing(10);
  layout->addWidget(m_heading);
  layout->addWidget(m_message);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // As tall and wide as what it says, never a bare strip.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  applyLook();
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  connect(m_download, &QPushButton::clicked, this, [this] {
    // The address is https (the feed reader accepts no other); the browser
    // fetches it, the app never does.
    QDesktopServices::openUrl(m_downloadUrl);
    close();
  });
}

// The app's own buttons, pills, the default one filled with the accent, and
// a hairline round the window (which shows over a page of the same colour),
// in the colours of the application's palette, which follows the app's
// theme: made again whenever that palette changes.
void UpdateWindow::applyLook() {
  const QPalette colours = QApplication::palette(this);
  const auto colour = [&colours](QPalette::ColorRole role) { return colours.color(role).name(QColor::HexArgb); };
  const QString look =
      QStringLiteral(
          "QPushButton { border: 1px solid %1; border-radius: 19px; padding: 9px 20px; min-height: 20px;"
          " background: %2; color: %3; font-weight: 600; }"
          "QPushButton:default { border: 1px solid %4; background: %4; color: %5; }"
          "#update_window { background: %6; border: 1px solid %1; }")
          .arg(colour(QPalette::Mid), colour(QPalette::Button), colour(QPalette::ButtonText),
               colour(QPalette::Highlight), colour(QPalette::HighlightedText), colour(QPalette::Window));
  if (look != styleSheet()) setStyleSheet(look);
}

bool UpdateWindow::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) applyLook();
  return QWidget::event(event);
}

QString UpdateWindow::heading() const { return m_heading->text(); }

QString UpdateWindow::message() const { return m_message->text(); }

void UpdateWindow::present(const QString& heading, const QString& message, bool offerDownload) {
  QWidget* over = QApplication::activeWindow();
  m_heading->setText(heading);
  m_message->setText(message);
  m_message->setVisible(!message.isEmpty());
  m_download->setVisible(offerDownload);
  m_download->setDefault(offerDownload);
  m_close->setDefault(!offerDownload);
  m_close->setText(offerDownload ? QStringLiteral("Not now") : QStringLiteral("Close"));
  const bool wasShown = isVisible();
  show();
  if (!wasShown && over && over != this) placeOver(over);
  raise();
  activateWindow();
}

// Centred over the window the check was asked from and tied to it, so it
// neither opens at the screen's corner nor falls behind the app.
void UpdateWindow::placeOver(QWidget* window) {
  if (windowHandle() && window->windowHandle()) windowHandle()->setTransientParent(window->windowHandle());
  adjustSize();
  const QRect over = window->frameGeometry();
  move(over.center() - QPoint(width() / 2, height() / 2));
}

void UpdateWindow::showChecking() { present(QStringLiteral("Checking for updates…"), QString(), false); }

void UpdateWindow::showUpToDate(const QString& runningVersion) {
  present(QStringLiteral("You're up to date"), QStringLiteral("Quorvale %1 is the newest version.").arg(runningVersion),
          false);
}

void UpdateWindow::showUpdateFound(const AppcastItem& update) {
  m_downloadUrl = update.downloadUrl;
  const QString name = update.title.isEmpty() ? QStringLiteral("Quorvale ") + update.versionText : update.title;
  present(QStringLiteral("%1 is available").arg(name),
          QStringLiteral("Download it from its page and install it by hand; your teams stay as they are."), true);
}

void UpdateWindow::showCheckFailed(const QString& message) {
  present(QStringLiteral("Couldn't check for updates"), message, false);
}

}  // namespace qv::platform::updater
