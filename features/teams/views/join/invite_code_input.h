#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/ui/fields/input_formatters.h"
#include "core/ui/layout/theme_aware.h"

namespace qv::teams {

// The characters an invite code is made of: letters and digits without the
// look-alikes I, O, 0 and 1 (nor i and o), in either case.
inline constexpr const char* kInviteCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjklmnpqrstuvwxyz23456789";
inline constexpr int kInviteCodeLength = 8;

// Drops every character outside the alphabet, then raises the rest to
// capitals, keeping at most `length` of them.
class InviteCodeFormatter : public core::ui::InputFormatter {
 public:
  explicit InviteCodeFormatter(int length) : m_length(length) {}
  core::ui::EditValue format(const core::ui::EditValue& before, const core::ui::EditValue& proposed) const override;

 private:
  int m_length;
};

// The code entry: an invisible line edit carries the typing, and one box a
// character is painted under it (taps go through to it), the caret in the
// box the next character goes to; the edit's own caret, at its left edge,
// is never drawn. Each
// change to exactly `length` characters hands the code to onComplete.
class InviteCodeInput : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT

 public:
  InviteCodeInput(int length, std::function<void(const QString&)> onComplete, bool autofocus,
                  QWidget* parent = nullptr);

  QString text() const { return m_edit->text(); }
  void setText(const QString& text);
  QLineEdit* lineEdit() const { return m_edit; }
  // (available width - 56) / 8, kept within 18..44.
  double boxWidth() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void edited(const QString& text);

  int m_length;
  std::function<void(const QString&)> m_onComplete;
  bool m_autofocus;
  bool m_focused = false;
  QLineEdit* m_edit;
  InviteCodeFormatter m_formatter;
  core::ui::EditValue m_value;
};

}  // namespace qv::teams
