/*
 * Shows a sheet with one large field and hands back the first reaction typed into it. The
 * constructor builds the column and ties the field's changes to closing the sheet with the emoji
 * as its result; pickReactionEmoji opens the sheet and unpacks that result. The field is styled
 * once at construction and again on theme events.
 */
#include "features/chat/views/actions/emoji_picker_sheet.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/models/message_menu.h"

namespace qv::chat {

namespace ui = core::ui;

EmojiPickerSheet::EmojiPickerSheet(QWidget* parent) : QWidget(parent), m_field(new QLineEdit) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(8);
  column->addWidget(new ui::ThemedText(QStringLiteral("React with an emoji"),
                                       [](const core::AppTheme& t) { return t.text.titleMedium; }));
  column->addWidget(
      new ui::ThemedText(QString::fromUtf8("Press \u2318\u2303Space for the emoji picker"),
                         [](const core::AppTheme& t) { return t.text.bodySmall.withColor(t.pav.muted); }));
  m_field->setObjectName(QStringLiteral("emoji_field"));
  m_field->setAlignment(Qt::AlignCenter);
  // QLineEdit counts UTF-16 units, so one emoji can use up several: a thumbs up with a skin tone
  // takes four.
  m_field->setMaxLength(int(kMaxReactionLength));
  m_field->setFrame(false);
  m_field->setInputMethodHints(Qt::ImhNoAutoUppercase);
  column->addWidget(m_field);
  connect(m_field, &QLineEdit::textChanged, this, [this](const QString& typed) {
    // Runs on each change of the text. While firstReaction finds nothing the sheet stays open and
    // the text stays in the field.
    if (const std::optional<QString> emoji = firstReaction(typed)) ui::closeNearestSheet(this, QVariant(*emoji));
  });
  applyTheme();
  // Waits for the next turn of the event loop, as the sheet is not on screen yet while its content
  // is being built. With the field as context, the call is dropped if the field is destroyed
  // first.
  QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(Qt::OtherFocusReason); });
}

bool EmojiPickerSheet::event(QEvent* event) {
  // The event still goes on to QWidget afterwards, so restyling does not swallow it.
  if (core::isAmbientThemeEvent(event) || core::isThemeFrameEvent(event)) applyTheme();
  return QWidget::event(event);
}

void EmojiPickerSheet::applyTheme() {
  const core::AppTheme& theme = core::themeOf(this);
  QFont font = theme.text.bodyLarge.font();
  font.setPointSizeF(32);
  m_field->setFont(font);
  // Starts from the field's present palette, so only the two roles below change; the clear base
  // lets the sheet's own background show through.
  QPalette palette = m_field->palette();
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  palette.setColor(QPalette::Base, Qt::transparent);
  m_field->setPalette(palette);
}

platform::async::Task<std::optional<QString>> pickReactionEmoji(QWidget* context) {
  ui::SheetContentBuilder content = [] { return new EmojiPickerSheet; };
  platform::async::Task<std::optional<QVariant>> showing = ui::showBottomSheet(context, std::move(content));
  const std::optional<QVariant> picked = co_await std::move(showing);
  // Closed without a pick, which is kept apart from an emoji by returning none and not an empty
  // string.
  if (!picked) co_return std::nullopt;
  co_return picked->toString();
}

}  // namespace qv::chat
