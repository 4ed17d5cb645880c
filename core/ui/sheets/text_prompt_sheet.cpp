/*
 * Asks the user for text in an adaptive sheet and returns the trimmed answer to the awaiting
 * coroutine. The coroutine passes a builder that makes the view: title, field and action buttons
 * in one column. The Save button and a one-line field's done key both end in save(), which closes
 * the nearest sheet with a QVariant that the coroutine turns back into a string. The buttons read
 * the label, the text rule and the field, so those must be set before the buttons are made.
 */
#include "core/ui/sheets/text_prompt_sheet.h"

#include <QBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_actions.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

TextPromptView::TextPromptView(TextPromptOptions options, bool wide, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  // Needs the layout installed above, because setWide() changes the margins through layout().
  setWide(wide);
  column->addWidget(
      new ThemedText(options.title, [](const AppTheme& theme) { return theme.text.headlineSmall; }, {.maxLines = 0}));
  column->addSpacing(18);
  // A maxLines of 0 or less also counts as one line. From 2 up, return breaks the line and no
  // submit handler is given.
  const bool singleLine = options.maxLines <= 1;
  m_field = new PavTextField(
      options.fieldLabel,
      {.key = QStringLiteral("text_prompt_field"),
       .text = options.initialText,
       .hint = options.hint,
       .scale = PavFieldScale::body,
       .inputAction = singleLine ? PavInputAction::done : PavInputAction::newline,
       .onSubmitted = singleLine ? std::function<void(const QString&)>([this](const QString&) { save(); })
                                 : std::function<void(const QString&)>(),
       .autofocus = true,
       .maxLines = options.maxLines,
       .capitalization = options.capitalization,
       .maxLength = options.maxLength});
  column->addWidget(m_field);
  column->addSpacing(20);

  m_saveLabel = options.saveLabel;
  m_requiresText = options.requiresText;
  column->addWidget(new SheetActions([this](bool wide) { return makeButtons(wide); }, wide));
  if (m_requiresText) connect(m_field, &PavTextField::textChanged, this, &TextPromptView::refreshSave);
}

void TextPromptView::setWide(bool wide) {
  // On a desktop the keyboard takes no room, so the bottom is its 20 alone.
  layout()->setContentsMargins(28, wide ? 0 : 28, 28, 20);
}

// Each call points m_save and m_cancel at the new pair, and refreshSave() then gives the new Save
// button the state that fits the text already typed.
SheetActionButtons TextPromptView::makeButtons(bool wide) {
  m_save = new PavButton(m_saveLabel, [this] { save(); },
                         {.key = QStringLiteral("text_prompt_save_button"),
                          .tier = PavPillTier::primary,
                          .height = wide ? 40.0 : 52.0,
                          .fullWidth = !wide});
  m_cancel = new PavTextButton(QStringLiteral("Cancel"), [this] { closeNearestSheet(this); },
                               {.key = QStringLiteral("text_prompt_cancel_button"),
                                .height = wide ? 40.0 : 50.0,
                                .fontSize = 14.5,
                                .fullWidth = !wide});
  refreshSave();
  return {.cancel = m_cancel, .confirm = m_save};
}

// Without an action the button shows dimmed and takes no click.
void TextPromptView::refreshSave() {
  if (!m_requiresText) return;
  m_save->setAction(m_field->text().trimmed().isEmpty() ? std::function<void()>() : [this] { save(); });
}

void TextPromptView::save() {
  const QString text = m_field->text().trimmed();
  // The done key gets here without passing through the button, so the dimmed state alone would not
  // stop an empty text.
  if (m_requiresText && text.isEmpty()) return;
  closeNearestSheet(this, QVariant(text));
}

platform::async::Task<std::optional<QString>> showTextPromptSheet(QWidget* context, TextPromptOptions options) {
  const bool wide = isWideLayout(context);
  // Built before the co_await, which would destroy an argument temporary twice.
  SheetContentBuilder builder = [options = std::move(options), wide] { return new TextPromptView(options, wide); };
  AdaptiveSheetOptions sheetOptions;
  sheetOptions.closeButton = false;  // its Cancel is the way out
  const std::optional<QVariant> result = co_await showAdaptiveSheet(context, std::move(builder), sheetOptions);
  // Nothing and an empty string differ: Cancel gives nothing, while Save on blanks gives "" when
  // text is not required.
  if (!result) co_return std::nullopt;
  co_return result->toString();
}

}  // namespace qv::core::ui
