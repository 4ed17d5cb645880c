#pragma once

#include <QObject>

namespace qv::core {

// The desktop's light or dark preference, for the "system" theme mode. Qt 6.4
// has no colour-scheme query, so this reads the application palette's window
// lightness and follows palette changes, until the app puts its own theme
// on the application (applyApplicationTheme): from then on it keeps the
// desktop's last preference.
class SystemBrightness : public QObject {
  Q_OBJECT

 public:
  explicit SystemBrightness(QObject* parent = nullptr);
  bool prefersDark() const { return m_dark; }

 signals:
  void changed(bool prefersDark);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_dark;
};

bool paletteIsDark();

}  // namespace qv::core
