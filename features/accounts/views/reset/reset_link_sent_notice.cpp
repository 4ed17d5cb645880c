/*
 * Lays out an icon beside a sentence that names an address, and paints a thin line along the top
 * and bottom edges. The constructor and setAddress() both build the sentence with textFor(), so
 * the wording stays the same when a later address replaces the first.
 */
#include "features/accounts/views/reset/reset_link_sent_notice.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"

namespace qv::accounts {

ResetLinkSentNotice::ResetLinkSentNotice(const QString& address, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_text(new core::ui::ThemedText(textFor(address),
                                      [](const core::AppTheme& theme) {
                                        core::TextStyle style =
                                            theme.text.bodyMedium.withSize(13).withColor(theme.pav.muted);
                                        style.height = 1.55;
                                        return style;
                                      },
                                      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0})) {
  setObjectName(QStringLiteral("reset_link_sent_notice"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 14, 0, 14);
  row->setSpacing(10);
  // Aligned to the top, the icon stays beside the first line when the text wraps; the text takes
  // the remaining width.
  row->addWidget(new core::ui::ThemedIcon(QStringLiteral("mark_email_read"), 18,
                                          [](const core::AppTheme& theme) { return theme.pav.accent; }),
                 0, Qt::AlignTop);
  row->addWidget(m_text, 1);
}

QString ResetLinkSentNotice::textFor(const QString& address) {
  return QStringLiteral("If an account exists for ") + address +
         QStringLiteral(", a reset link is on its way. Check spam if it hasn't arrived in a few minutes.");
}

void ResetLinkSentNotice::setAddress(const QString& address) { m_text->setText(textFor(address)); }

QString ResetLinkSentNotice::text() const { return m_text->text(); }

// The colour is looked up at each paint instead of being stored. The lower line fills the last
// pixel row, y = 59 for a height of 60.
void ResetLinkSentNotice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor rule = core::pavThemeOf(this).rule;
  painter.fillRect(QRect(0, 0, width(), 1), rule);
  painter.fillRect(QRect(0, height() - 1, width(), 1), rule);
}

}  // namespace qv::accounts
