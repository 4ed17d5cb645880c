#include "platform/updater/update_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::platform::updater {

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_message(new QLabel(this)),
      m_download(new QPushButton(QStringLiteral("Open download page"), this)),
      m_close(new QPushButton(QStringLiteral("Close"), this)) {
  setObjectName(QStringLiteral("update_window"));
  setWindowTitle(QStringLiteral("Software Update"));
  m_message->setWordWrap(true);
  m_message->setMinimumWidth(320);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_close);
  buttons->addWidget(m_download);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_message);
  layout->addLayout(buttons);
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  connect(m_download, &QPushButton::clicked, this, [this] {
    // The address is https (the feed reader accepts no other); the browser
    // fetches it, the app never does.
    QDesktopServices::openUrl(m_downloadUrl);
    close();
  });
}

QString UpdateWindow::message() const { return m_message->text(); }

void UpdateWindow::present(const QString& message, bool offerDownload) {
  m_message->setText(message);
  m_download->setVisible(offerDownload);
  m_download->setDefault(offerDownload);
  show();
  raise();
}

void UpdateWindow::showChecking() { present(QStringLiteral("Checking for updates…"), false); }

void UpdateWindow::showUpToDate(const QString& runningVersion) {
  present(QStringLiteral("You're up to date. Quorvale %1 is the newest version.").arg(runningVersion), false);
}

void UpdateWindow::showUpdateFound(const AppcastItem& update) {
  m_downloadUrl = update.downloadUrl;
  const QString name = update.title.isEmpty() ? QStringLiteral("Quorvale ") + update.versionText : update.title;
  present(QStringLiteral("%1 is available. Download it and install it by hand.").arg(name), true);
}

void UpdateWindow::showCheckFailed(const QString& message) {
  present(QStringLiteral("Couldn't check for updates. %1").arg(message), false);
}

}  // namespace qv::platform::updater
