/*
 * Builds the shared pieces of the dues editor sheets, so that margins, text styles and button
 * looks are set in one place. A sheet creates its column first, adds the pieces to it, and later
 * updates the submit button through setSubmit. Text styles are given as functions of the theme
 * rather than as fixed values.
 */
#include "features/dues/views/editors/sheet_parts.h"

#include <QBoxLayout>

#include "core/theme/app_theme.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"

namespace qv::dues {

namespace ui = core::ui;

namespace {

constexpr ui::TextLayoutOptions kWrapping{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false};

}  // namespace

QVBoxLayout* editorColumn(QWidget* sheet) {
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(28, 24, 28, 20);
  // With no spacing here, each sheet sets its gaps itself with addSpacing.
  column->setSpacing(0);
  return column;
}

ui::ThemedText* editorHeading(const QString& text) {
  return new ui::ThemedText(
      text, [](const core::AppTheme& theme) { return theme.text.headlineSmall; }, kWrapping);
}

ui::ThemedText* editorBody(const QString& text) {
  return new ui::ThemedText(
      text, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }, kWrapping);
}

ui::ThemedText* editorEyebrow(const QString& text) {
  auto* eyebrow = new ui::ThemedText(
      text, [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); });
  eyebrow->setUppercase(true);
  return eyebrow;
}

ui::PavChoicePill* editorPill(const QString& label, std::function<void()> action) {
  // Starts unselected; the sheet selects it later to match its own state.
  return new ui::PavChoicePill(label, false, std::move(action), {.selectedTier = ui::PavPillTier::tinted});
}

ui::PavButton* editorSubmit(const QString& key) {
  // Label and action are empty at first, so a sheet must call setSubmit before the button is of
  // use.
  return new ui::PavButton({}, {}, {.key = key, .tier = ui::PavPillTier::primary, .height = 48, .fullWidth = true});
}

void setSubmit(ui::PavButton* button, const QString& label, std::function<void()> action, bool allowed) {
  button->setLabel(label);
  // Passing an empty function replaces the earlier action, so a button that was allowed before
  // cannot fire with an old amount.
  button->setAction(allowed ? std::move(action) : std::function<void()>());
}

}  // namespace qv::dues
