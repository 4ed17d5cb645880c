/*
 * Builds the list of people behind a message's seen mark and opens it as a bottom sheet. The
 * caller's reader lists are copied into a builder, and the sheet makes the widget from them. Each
 * person becomes a row with an avatar, a name and either the time of reading or a note that there
 * is none.
 */
#include "features/chat/views/list/seen_by_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/models/thread_rows.h"
#include "platform/async/task.h"
#include "platform/state/consumer_widget.h"

namespace qv::chat {

namespace ui = core::ui;

SeenBySheet::SeenBySheet(const std::vector<ChatReader>& seen, const std::vector<ChatReader>& readers, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 8);
  column->setSpacing(4);
  column->addWidget(
      new ui::ThemedText(QStringLiteral("Seen by"), [](const core::AppTheme& t) { return t.text.titleMedium; }));
  column->addWidget(new ui::PavHairline);
  // The rows scroll on their own when there are more than the window holds.
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(0);
  column->addWidget(ui::makeVerticalScrollArea(list), 1);
  // Taken once, so that all the labels are worded from the same moment.
  const core::DateTime now = core::DateTime::now();
  for (const ChatReader& reader : seenBySheetEntries(seen, readers)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->setContentsMargins(0, 4, 0, 4);
    // The avatar draws from a question mark when there is no name, while the text beside it says
    // so in words.
    const QString name = reader.name.value_or(QStringLiteral("?"));
    auto* avatar = new ui::InitialsAvatar(name, {.size = 30, .radius = 8});
    if (reader.photoUrl) avatar->setPhotoUrl(*reader.photoUrl);
    row->addWidget(avatar);
    row->addWidget(new ui::ThemedText(reader.name.value_or(QStringLiteral("Unnamed player")),
                                      [](const core::AppTheme& t) { return t.text.bodyMedium; }),
                   1);
    if (reader.readAt) {
      row->addWidget(new ui::ThemedText(seenLabel(*reader.readAt, now), [](const core::AppTheme& t) {
        return t.text.bodySmall.withColor(t.pav.muted);
      }));
    } else {
      row->addWidget(new ui::ThemedText(QStringLiteral("Not read yet"), [](const core::AppTheme& t) {
        return t.text.bodySmall.withColor(t.pav.faint);
      }));
    }
    rows->addLayout(row);
  }
}

void showSeenBySheet(QWidget* context, const std::vector<ChatReader>& seen, const std::vector<ChatReader>& readers) {
  // Copies, because the builder may run after the caller's vectors are gone.
  ui::SheetContentBuilder content = [seen, readers] { return new SeenBySheet(seen, readers); };
  // The coroutine gets its data as parameters, which live in its own frame. Captures would belong
  // to the lambda object, a temporary that is gone after this statement.
  platform::async::spawn(
      [](QWidget* owner, ui::SheetContentBuilder build) -> platform::async::Task<> {
        platform::async::Task<std::optional<QVariant>> showing = ui::showBottomSheet(owner, std::move(build));
        co_await std::move(showing);
      }(context, std::move(content)),
      QStringLiteral("seen by"));
}

}  // namespace qv::chat
