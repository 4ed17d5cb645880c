/*
 * Picks an emoji reaction from typed or pasted text and offers a bottom sheet to enter it. Each
 * change of the input runs through emojiReactionFor(), and the first result closes the sheet with
 * it. The coroutine then returns that string, or nothing if the sheet closed without a value.
 */
#include "core/ui/video/emoji_reaction.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

std::optional<QString> emojiReactionFor(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  // Grapheme boundaries keep an emoji and its skin tone together, where cutting after one code
  // unit would split it.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = finder.toNextBoundary();
  const QString first = text.left(end > 0 ? end : text.size());
  // Only the first character counts: " a" gives nothing, even though a letter follows.
  if (first.trimmed().isEmpty()) return std::nullopt;
  return first;
}

platform::async::Task<std::optional<QString>> showEmojiReactionSheet(QWidget* context) {
  // Built before the co_await, which would destroy an argument temporary twice.
  SheetContentBuilder builder = [] {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(28, 28, 28, 28);
    auto* input = new QLineEdit(content);
    input->setObjectName(QStringLiteral("emoji_reaction_field"));
    input->setPlaceholderText(QStringLiteral("React with an emoji"));
    input->setMaxLength(32);
    input->setFont(themeOf(content).text.bodyLarge.withSize(28).font());
    // textChanged covers typing, pasting and setText() alike. A text that starts with a blank
    // leaves the sheet open for further edits.
    QObject::connect(input, &QLineEdit::textChanged, input, [input](const QString& text) {
      if (auto reaction = emojiReactionFor(text)) closeNearestSheet(input, QVariant(*reaction));
    });
    column->addWidget(input);
    input->setFocus();
    return content;
  };
  // A bottom sheet on every width, unlike the adaptive sheets.
  BottomSheetLook look;
  look.dragHandle = true;
  look.padding = QMargins(0, 12, 0, 0);
  auto* frame = new BottomSheetFrame(builder(), look);
  SheetPresentation presentation;
  presentation.placement = SheetPlacement::bottom;
  presentation.barrier = QColor(0, 0, 0, 138);
  presentation.dragDownToDismiss = true;
  presentation.accessibleName = QStringLiteral("Dismiss");
  const std::optional<QVariant> result = co_await presentSheet(context, frame, std::move(presentation));
  if (!result) co_return std::nullopt;
  co_return result->toString();
}

}  // namespace qv::core::ui
