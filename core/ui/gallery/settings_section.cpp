/*
 * Builds the gallery section for the settings page views: a page header, a two-part column view
 * with a footer, and a spaced column. The texts are fixed samples and the actions are empty, so no
 * setting is read or changed. Each view is made first and then captioned and stacked by the
 * gallery helpers.
 */
#include "core/ui/controls/pav_button.h"
#include "core/ui/gallery/gallery_blocks.h"
#include "core/ui/gallery/gallery_window.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/settings/settings_page_views.h"

namespace qv::core::ui {

namespace {

// A row with a value and an action that does nothing. It goes without side padding, and it draws
// its bottom rule even as the last row of a group.
QWidget* row(const QString& label, const QString& value) {
  return new PavListRow(label,
                        {.value = value, .action = [] {}, .bottomRule = true, .chevron = true, .sidePadding = false});
}

}  // namespace

QWidget* createSettingsGallerySection() {
  auto* header = new SettingsPageHeader(
      QStringLiteral("Notifications"), new PavEyebrow({{QStringLiteral("Settings · this device")}}),
      {new PavButton(QStringLiteral("Reset"), [] {}, {.tier = PavPillTier::outlined, .height = 36})});
  // The fixed height bounds the columns and the footer together. A further row has to fit into
  // these 260 or the number has to grow.
  auto* columns = fixedHeight(
      new SettingsColumns(new PavSettingsGroup(QStringLiteral("Pushes"),
                                               {row(QStringLiteral("Game reminders"), QStringLiteral("1 day before")),
                                                row(QStringLiteral("Chat"), QStringLiteral("Daily digest")),
                                                row(QStringLiteral("Polls"), QStringLiteral("On"))},
                                               false),
                          new PavTitledGroup(QStringLiteral("About these"),
                                             {galleryText(QStringLiteral("Pushes reach this device only."))}),
                          galleryText(QStringLiteral("Footer stays in place"))),
      260);
  // Two rows 12 apart, in a box held at 170 whatever the column would ask for.
  auto* spaced = fixedHeight(new SpacedColumn({row(QStringLiteral("Appearance"), QStringLiteral("System")),
                                               row(QStringLiteral("Blocked users"), QStringLiteral("2"))},
                                              12),
                             170);
  return gallerySection(QStringLiteral("Settings pages"),
                        {gallerySample(QStringLiteral("Settings page header"), header),
                         gallerySample(QStringLiteral("Settings columns"), columns),
                         gallerySample(QStringLiteral("Spaced column"), spaced)});
}

}  // namespace qv::core::ui
