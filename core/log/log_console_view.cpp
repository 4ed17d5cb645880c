/*
 * Renders the console's entries as coloured text in a read-only editor. New entries are appended
 * on the console's signal, while construction and theme changes write the whole list again. Both
 * ways go through appendEntry, which redacts and escapes the text.
 */
#include "core/log/log_console_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/log/log_console.h"
#include "core/log/secret_redaction.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"

namespace qv::core {

// The console is held by reference and must outlive the view. The connection has the view as its
// context, so it ends when the view is destroyed.
LogConsoleView::LogConsoleView(LogConsole& console, QWidget* parent)
    : QWidget(parent), m_console(console), m_text(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("log_console"));
  m_text->setReadOnly(true);
  m_text->setFrameShape(QFrame::NoFrame);
  m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_text);
  connect(&m_console, &LogConsole::entryAdded, this,
          [this] { appendEntry(static_cast<int>(m_console.entries().size()) - 1); });
  rebuild();
}

QString LogConsoleView::text() const { return m_text->toPlainText(); }

bool LogConsoleView::event(QEvent* event) {
  // Colours are written into each line's markup, so lines already shown need writing again to take
  // on a new theme.
  if (isAmbientThemeEvent(event)) rebuild();
  return QWidget::event(event);
}

void LogConsoleView::rebuild() {
  const AppTheme& theme = themeOf(this);
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::Base, theme.scheme.surface);
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  m_text->setPalette(palette);
  m_text->setFont(monoTextStyle(theme.pav, 12, {.weight = 400}).font());
  m_text->clear();
  for (int i = 0; i < static_cast<int>(m_console.entries().size()); ++i) appendEntry(i);
}

void LogConsoleView::appendEntry(int index) {
  // An empty console would give index -1.
  if (index < 0) return;
  const LogEntry& entry = m_console.entries()[static_cast<size_t>(index)];
  const PavTheme& pav = pavThemeOf(this);
  const QColor colour = entry.level == LogLevel::error     ? pav.attendanceOut
                        : entry.level == LogLevel::warning ? pav.attendanceMaybe
                                                           : pav.muted;
  // The three values are filled in by one arg call, so a "%1" inside a message is not taken for a
  // placeholder.
  QString line = QStringLiteral("%1 %2 %3")
                     .arg(entry.time.toLocal().toString(QStringLiteral("HH:mm:ss.zzz")),
                          logLevelName(entry.level).toUpper(), redactSecrets(entry.message));
  if (!entry.errorText.isEmpty()) line += QStringLiteral("\n    ") + redactSecrets(entry.errorText);
  if (!entry.stackTrace.isEmpty()) line += QStringLiteral("\n    ") + redactSecrets(entry.stackTrace);
  // Escaping makes "<redacted>" and similar text appear literally instead of being read as tags;
  // the pre element keeps line breaks and indents.
  m_text->appendHtml(QStringLiteral("<pre style=\"color:%1; margin:0\">%2</pre>")
                         .arg(colour.name(QColor::HexArgb), line.toHtmlEscaped()));
  // Keeps the newest entry in sight.
  m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

}  // namespace qv::core
