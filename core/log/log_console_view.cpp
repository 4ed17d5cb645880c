#include "core/log/log_console_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/log/log_console.h"
#include "core/log/secret_redaction.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"

namespace qv::core {

LogConsoleView::LogConsoleView(LogConsole& console, QWidget* parent)
    : QWidget(parent), console_(console), text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("log_console"));
  text_->setReadOnly(true);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  connect(&console_, &LogConsole::entryAdded, this,
          [this] { appendEntry(static_cast<int>(console_.entries().size()) - 1); });
  rebuild();
}

QString LogConsoleView::text() const { return text_->toPlainText(); }

bool LogConsoleView::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) rebuild();
  return QWidget::event(event);
}

void LogConsoleView::rebuild() {
  const AppTheme& theme = themeOf(this);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::Base, theme.scheme.surface);
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  text_->setPalette(palette);
  text_->setFont(monoTextStyle(theme.pav, 12, {.weight = 400}).font());
  text_->clear();
  for (int i = 0; i < static_cast<int>(console_.entries().size()); ++i) appendEntry(i);
}

void LogConsoleView::appendEntry(int index) {
  if (index < 0) return;
  const LogEntry& entry = console_.entries()[static_cast<size_t>(index)];
  const PavTheme& pav = pavThemeOf(this);
  const QColor colour = entry.level == LogLevel::error     ? pav.attendanceOut
                        : entry.level == LogLevel::warning ? pav.attendanceMaybe
                                                           : pav.muted;
  QString line = QStringLiteral("%1 %2 %3")
                     .arg(entry.time.toLocal().toString(QStringLiteral("HH:mm:ss.zzz")),
                          logLevelName(entry.level).toUpper(), redactSecrets(entry.message));
  if (!entry.errorText.isEmpty()) line += QStringLiteral("\n    ") + redactSecrets(entry.errorText);
  if (!entry.stackTrace.isEmpty()) line += QStringLiteral("\n    ") + redactSecrets(entry.stackTrace);
  text_->appendHtml(QStringLiteral("<pre style=\"color:%1; margin:0\">%2</pre>")
                        .arg(colour.name(QColor::HexArgb), line.toHtmlEscaped()));
  text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

}  // namespace qv::core
