#pragma once

#include <QWidget>

#include "platform/updater/updater.h"

class QLabel;
class QPushButton;

namespace qv::platform::updater {

// The updater's own small window: what a check is doing or found, and for a
// newer release a button that opens its download page in the browser.
class UpdateWindow final : public QWidget, public UpdaterUserDriver {
  Q_OBJECT

 public:
  explicit UpdateWindow(QWidget* parent = nullptr);

  void showChecking() override;
  void showUpToDate(const QString& runningVersion) override;
  void showUpdateFound(const AppcastItem& update) override;
  void showCheckFailed(const QString& message) override;

  QString message() const;
  QPushButton* downloadButton() const { return m_download; }

 private:
  void present(const QString& message, bool offerDownload);

  QLabel* m_message;
  QPushButton* m_download;
  QPushButton* m_close;
  QUrl m_downloadUrl;
};

}  // namespace qv::platform::updater
