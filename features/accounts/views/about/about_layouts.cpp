/*
 * Builds the narrow and the wide form of the about screen as widget trees from a finished
 * AboutInfo and a set of actions. Both use the same helpers for identity, support rows,
 * diagnostics and legal footer, and pass flags or sizes for what differs. The narrow form scrolls
 * as one column above its footer, while the wide form sets two separately scrolling columns under
 * a header. The info is read only while building, so changed info needs a newly built layout. Both
 * return a page without a parent, which the caller must place.
 */
#include "features/accounts/views/about/about_layouts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/views/about/about_rows.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;

namespace {

// The app's image: a rounded square in the accent colour with the initial.
class AppIconImage : public ui::ThemeAware<QWidget> {
 public:
  AppIconImage(int size, double radius) : m_radius(radius) { setFixedSize(size, size); }

 protected:
  // The colours and the font are looked up at each paint, so a repaint after a theme change shows
  // the new ones.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    const AppTheme& theme = core::themeOf(this);
    painter.fillPath(path, theme.pav.accent);
    QFont font = theme.text.displaySmall.font();
    // The letter takes 55 per cent of the height, cut to whole pixels: 37 for the 68 pixel image,
    // 33 for the 60 pixel one. A pixel size keeps it in proportion to the square whatever the
    // screen's font scaling.
    font.setPixelSize(int(height() * 0.55));
    painter.setFont(font);
    painter.setPen(theme.pav.onInverse);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Q"));
  }

 private:
  double m_radius;
};

// Returns a function of the theme rather than a colour, so the heading can ask again when the
// theme changes.
ui::ThemeColor accent() {
  return [](const AppTheme& t) { return t.pav.accent; };
}

QWidget* sectionHeader(const QString& title) { return new ui::PavSectionHeader(title, {.color = accent()}); }

// The version and, with a build number, " · BUILD " and the number in muted.
QWidget* versionText(const AboutInfo& info, double size) {
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Makes a style function for either shade. The inner lambda copies the size and the flag because
  // the text keeps it after versionText has returned.
  const auto mono = [size](bool muted) {
    return [size, muted](const AppTheme& t) {
      return core::monoTextStyle(t.pav, size,
                                 {.spacingFactor = 0.06, .color = muted ? t.pav.muted : t.scheme.onSurface});
    };
  };
  // The version must be present. identityRow makes sure by testing versionLine, which aboutInfo
  // sets only along with a version.
  auto* version = new ui::ThemedText(*info.version, mono(false));
  version->setObjectName(QStringLiteral("about_version"));
  layout->addWidget(version);
  if (info.buildNumber && !info.buildNumber->isEmpty()) {
    auto* build = new ui::ThemedText(QStringLiteral(" · BUILD ") + *info.buildNumber, mono(true));
    build->setObjectName(QStringLiteral("about_build"));
    layout->addWidget(build);
  }
  layout->addStretch(1);
  return row;
}

QWidget* identityRow(const AboutInfo& info, const AboutActions& actions, bool wide) {
  // The chip needs both a state to show and a builder to make it; calling an empty std::function
  // would throw.
  const bool chipShown = info.updateState.has_value() && static_cast<bool>(actions.statusChip);
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(wide ? 20 : 16);
  layout->addWidget(wide ? new AppIconImage(68, 19) : new AppIconImage(60, 17), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(wide ? 5 : 4);
  const double titleSize = wide ? 34 : 25;
  column->addWidget(new ui::ThemedText(QStringLiteral("Quorvale"), [titleSize](const AppTheme& t) {
    core::TextStyle style = t.text.displaySmall.withSize(titleSize);
    // Letters are drawn closer by 2 per cent of the size: -0.68 at 34 and -0.5 at 25.
    style.letterSpacing = -0.02 * titleSize;
    return style;
  }));
  if (wide) {
    column->addWidget(
        new ui::ThemedText(QStringLiteral("Schedules, rosters, chat, and dues for one team or a whole club."),
                           [](const AppTheme& t) { return t.text.bodyMedium.withSize(14.5).withColor(t.pav.muted); }));
  } else {
    if (info.versionLine) column->addWidget(versionText(info, 11.5));
    if (chipShown) {
      // The column's own spacing of 4 still applies between the text and the chip, so only 8 is
      // added to reach 12.
      column->addSpacing(12 - column->spacing());
      column->addWidget(actions.statusChip(*info.updateState, QMargins(11, 6, 11, 6)), 0, Qt::AlignLeft);
    }
  }
  // Takes up spare height, so the texts stay at the top when the row is taller than they are.
  column->addStretch(1);
  layout->addLayout(column, 1);
  if (wide) {
    if (info.versionLine) layout->addWidget(versionText(info, 13.5), 0, Qt::AlignVCenter);
    if (chipShown) {
      layout->addSpacing(14 - layout->spacing());
      layout->addWidget(actions.statusChip(*info.updateState, QMargins(13, 7, 13, 7)), 0, Qt::AlignVCenter);
    }
  }
  return row;
}

QWidget* supportRows(const AboutActions& actions, bool withEmail) {
  std::vector<QWidget*> rows{
      new SupportRow(QStringLiteral("bug_report"), QStringLiteral("Report a bug"),
                     QStringLiteral("Sends the diagnostics below with your note."), actions.reportBug),
      new SupportRow(QStringLiteral("forum"), QStringLiteral("Send feedback"),
                     QStringLiteral("Feature requests go straight to the team."), actions.sendFeedback),
      new SupportRow(QStringLiteral("help_outline"), QStringLiteral("Help & FAQ"),
                     QStringLiteral("Setup, invites, dues, and permissions."), actions.help),
  };
  if (withEmail) {
    // Added before the update row, so that checking for updates comes last in both forms.
    rows.push_back(new SupportRow(QStringLiteral("mail_outline"), QStringLiteral("Email support"),
                                  QStringLiteral("Replies within one business day."), actions.emailSupport));
  }
  rows.push_back(new SupportRow(QStringLiteral("system_update"), QStringLiteral("Check for updates"),
                                QStringLiteral("Looks on quorvale.app for a newer release."), actions.checkForUpdates));
  return new ui::PavDividedColumn(std::move(rows));
}

// Rows appear only for values that are known; the platform is the one that needs no check. Leaving
// out the region affects the display alone, as the copied text includes it in both forms.
QWidget* diagnosticRows(const AboutInfo& info, bool withRegion) {
  std::vector<QWidget*> rows;
  if (info.versionLine) rows.push_back(new DiagnosticRow(QStringLiteral("VERSION"), *info.versionLine));
  rows.push_back(new DiagnosticRow(QStringLiteral("PLATFORM"), info.platform));
  if (info.accountLabel) rows.push_back(new DiagnosticRow(QStringLiteral("ACCOUNT"), *info.accountLabel));
  if (withRegion) {
    // Shown as "US-CENTRAL1" here, while the copied diagnostics keep the lower case form.
    rows.push_back(new DiagnosticRow(QStringLiteral("REGION"), QString::fromLatin1(kCallableRegion).toUpper()));
  }
  return new ui::PavDividedColumn(std::move(rows));
}

QWidget* copyDiagnosticsButton(const AboutActions& actions, bool fullWidth, double height) {
  return new ui::PavButton(QStringLiteral("Copy diagnostics"), actions.copyDiagnostics,
                           {.key = QStringLiteral("copy_diagnostics_button"),
                            .icon = QStringLiteral("content_copy"),
                            .tier = ui::PavPillTier::outlined,
                            .height = height,
                            .fullWidth = fullWidth,
                            .iconSize = 18,
                            .fontSize = 14});
}

QWidget* legalFooter(const AboutActions& actions, bool wide) {
  auto* footer = new QWidget();
  auto* layout = new QHBoxLayout(footer);
  if (wide) {
    layout->setContentsMargins(0, 26, 0, 26);
  } else {
    // The narrow footer sits outside the padded scrolling column, so it repeats that column's side
    // margins of 20. The wide one lies inside a column that is already placed and needs none.
    layout->setContentsMargins(20, 14, 20, 14);
  }
  layout->setSpacing(wide ? 16 : 14);
  const double size = wide ? 13 : 12.5;
  // The links keep their whole labels; the credit gives way first.
  for (QWidget* link : {legalLink(QStringLiteral("Terms"), size, actions.terms),
                        legalLink(QStringLiteral("Privacy"), size, actions.privacy)}) {
    // A fixed horizontal policy holds the link at its preferred width; the vertical policy is
    // passed through unchanged.
    link->setSizePolicy(QSizePolicy::Fixed, link->sizePolicy().verticalPolicy());
    layout->addWidget(link);
  }
  layout->addStretch(1);
  const double creditSize = wide ? 12.5 : 12;
  // Beside the links it wraps rather than trails off in an ellipsis.
  layout->addWidget(new ui::ThemedText(
      QStringLiteral("Made for the people who run the team."),
      [creditSize](const AppTheme& t) { return t.text.bodySmall.withSize(creditSize).withColor(t.pav.faint); },
      {.alignment = Qt::AlignRight | Qt::AlignVCenter, .maxLines = 0}));
  return footer;
}

// Reads the version unchecked, so call it only when there is one. The wide layout tests the
// version itself; the narrow one tests the notes, which aboutInfo fills only with a version.
QWidget* whatsNewHeader(const AboutInfo& info) {
  return sectionHeader(QStringLiteral("WHAT'S NEW · ") + *info.version);
}

// Stacks the children, each with its own gap above it. The layout's spacing is zero so that these
// gaps are the whole distance, and the closing stretch keeps a short column at the top. The new
// widget becomes the parent of every child.
QWidget* column(const std::vector<std::pair<int, QWidget*>>& spacedChildren, QMargins margins = {}) {
  auto* widget = new QWidget();
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  for (const auto& [gap, child] : spacedChildren) {
    if (gap > 0) layout->addSpacing(gap);
    layout->addWidget(child);
  }
  layout->addStretch(1);
  return widget;
}

}  // namespace

QWidget* aboutNarrowLayout(const AboutInfo& info, const AboutActions& actions) {
  std::vector<std::pair<int, QWidget*>> children{{0, identityRow(info, actions, false)}};
  // Without notes the heading is left out too, and the support rows move up under the identity
  // row.
  if (!info.releaseNotes.empty()) {
    children.push_back({20, whatsNewHeader(info)});
    children.push_back({16, releaseNotesList(info.releaseNotes, 13.5, 9)});
  }
  children.push_back({20, supportRows(actions, false)});
  children.push_back({20, sectionHeader(QStringLiteral("DIAGNOSTICS"))});
  children.push_back({14, diagnosticRows(info, false)});
  children.push_back({18, copyDiagnosticsButton(actions, true, 48)});
  QWidget* scrolled = column(children, QMargins(20, 6, 20, 20));

  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("about_narrow"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Only the scroll area stretches, so the footer keeps its height and stays in view at the
  // bottom.
  layout->addWidget(ui::makeVerticalScrollArea(scrolled), 1);
  layout->addWidget(legalFooter(actions, false));
  return page;
}

QWidget* aboutWideLayout(const AboutInfo& info, const AboutActions& actions) {
  std::vector<std::pair<int, QWidget*>> left;
  // Unlike the narrow form, this tests the version and not the notes: with a version but no notes,
  // the heading stands over an empty list.
  if (info.version) {
    left.push_back({0, whatsNewHeader(info)});
    left.push_back({18, releaseNotesList(info.releaseNotes, 14, 11)});
  }
  // The gap of 34 parts this section from the notes above; when it comes first it starts at the
  // top, level with the other column.
  left.push_back({left.empty() ? 0 : 34, sectionHeader(QStringLiteral("DIAGNOSTICS"))});
  left.push_back({14, diagnosticRows(info, true)});
  // The button sits in a row of its own with a stretch after it, which keeps it at its natural
  // width on the left.
  auto* copy = new QWidget();
  auto* copyRow = new QHBoxLayout(copy);
  copyRow->setContentsMargins(0, 0, 0, 0);
  copyRow->addWidget(copyDiagnosticsButton(actions, false, 46));
  copyRow->addStretch(1);
  left.push_back({18, copy});

  auto* right = new QWidget();
  // The right column is fixed, so the left one takes all change in width: at the full 1040 it gets
  // 1040 - 380 - 64 = 596.
  right->setFixedWidth(380);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  rightLayout->addWidget(sectionHeader(QStringLiteral("GET HELP")));
  rightLayout->addSpacing(14);
  // Only the support rows scroll here; the heading above and the legal footer below stay in place.
  rightLayout->addWidget(ui::makeVerticalScrollArea(column({{0, supportRows(actions, true)}})), 1);
  rightLayout->addWidget(legalFooter(actions, true));

  auto* body = new QHBoxLayout();
  body->setSpacing(64);
  body->addWidget(ui::makeVerticalScrollArea(column(left)), 1);
  body->addWidget(right);

  auto* centred = new QWidget();
  centred->setMaximumWidth(1040);
  auto* layout = new QVBoxLayout(centred);
  layout->setContentsMargins(0, 48, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(identityRow(info, actions, true));
  layout->addSpacing(30);
  layout->addWidget(new ui::PavHairline());
  layout->addSpacing(34);
  layout->addLayout(body, 1);

  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("about_wide"));
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  // The column takes up to its 1040 and the sides share what is left.
  outer->addStretch(1);
  // The weight of 100 against 1 and 1 gives the column nearly everything until its maximum stops
  // it. A page 1020 wide splits into 10, 1000 and 10; one 1400 wide leaves 180 on each side.
  outer->addWidget(centred, 100);
  outer->addStretch(1);
  return page;
}

}  // namespace qv::accounts
