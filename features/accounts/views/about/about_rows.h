#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/base/pressable.h"
#include "features/accounts/views/about/update_hooks.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::accounts {

// A help or feedback entry: icon, title over subtitle, chevron; the whole
// row is the tap target.
class SupportRow : public core::ui::Pressable {
  Q_OBJECT

 public:
  SupportRow(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> action,
             QWidget* parent = nullptr);
  QString title() const { return m_title; }

 private:
  QString m_title;
};

// A label in small capitals with its value in monospace.
class DiagnosticRow : public QWidget {
  Q_OBJECT

 public:
  DiagnosticRow(const QString& label, const QString& value, QWidget* parent = nullptr);
  QString label() const { return m_label; }
  QString value() const { return m_value; }

 private:
  QString m_label;
  QString m_value;
};

// The notes in order, "NEW" or "FIX" before each, `gap` apart.
QWidget* releaseNotesList(const std::vector<ReleaseNote>& notes, double textSize, int gap);

// "Terms", "Privacy", "Help": opens its address in the browser.
QWidget* legalLink(const QString& label, double size, std::function<void()> open);

}  // namespace qv::accounts
