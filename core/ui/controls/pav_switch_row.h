/*
 * Declares a settings row whose height depends on its width, because its texts wrap. The row keeps
 * the texts itself and leaves the value, the callback and the taps to its child switch.
 */
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qv::core::ui {

class PavSwitch;

// A titled setting with its explanation, and the switch at the end.
class PavSwitchRow : public QWidget {
  Q_OBJECT

 public:
  PavSwitchRow(const QString& title, const QString& explanation, bool value, std::function<void(bool)> onChanged = {},
               QWidget* parent = nullptr);

  // The switch is a child of the row and is deleted with it, so callers must not delete it or keep
  // the pointer longer than the row.
  PavSwitch* toggle() const { return m_switch; }
  // Changes the switch without calling onChanged, so a callback may call this without looping.
  void setValue(bool value);
  void setTexts(const QString& title, const QString& explanation);
  const QString& title() const { return m_title; }
  const QString& explanation() const { return m_explanation; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double textWidth(int width) const;
  double textHeight(double textWidth) const;

  QString m_title;
  QString m_explanation;
  PavSwitch* m_switch;
  int m_laidOutWidth = 0;  // the width the last layout gave, 0 before one
};

}  // namespace qv::core::ui
