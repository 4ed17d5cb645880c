#pragma once

#include <QWidget>

#include "platform/updater/updater.h"

class QLabel;
class QPushButton;

namespace qv::platform::updater {

// The updater's own window: a small dialog over the window the person is
// using, with a heading for what a check is doing or found, a line of
// detail, and for a newer release a button that opens its download page in
// the browser.
class UpdateWindow final : public QWidget, public UpdaterUserDriver {
  Q_OBJECT

 public:
  static constexpr int kTextWidth = 360;

  explicit UpdateWindow(QWidget* parent = nullptr);

  void showChecking() override;
  void showUpToDate(const QString& runningVersion) override;
  void showUpdateFound(const AppcastItem& update) override;
  void showCheckFailed(const QString& message) override;

  QString heading() const;
  QString message() const;
  QPushButton* downloadButton() const { return m_download; }
  QPushButton* closeButton() const { return m_close; }

 protected:
  bool event(QEvent* event) override;

 private:
  void applyLook();
  void present(const QString& heading, const QString& message, bool offerDownload);
  void placeOver(QWidget* window);

  QLabel* m_heading;
  QLabel* m_message;
  QPushButton* m_download;
  QPushButton* m_close;
  QUrl m_downloadUrl;
};

}  // namespace qv::platform::updater
