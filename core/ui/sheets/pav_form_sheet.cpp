/*
 * Shows a form as a full page or as a card over a scrim, and swaps the two when its width crosses
 * the wide limit. The constructor gathers the fields into one list widget that outlives each
 * arrangement; build discards the old page, makes new buttons and moves the list or the custom
 * body into the new page. Submit label, action and enabled state are held in m_options and
 * m_submitEnabled, and applySubmitState copies them to the current button. A resize picks the form
 * first and then sets the geometry of the page or card.
 */
#include "core/ui/sheets/pav_form_sheet.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/pav_action_bar.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {
namespace {

// The alpha is 0.72 * 255 = 183.6, rounded to 184.
const QColor kScrimColor(0x0F, 0x10, 0x13, qRound(0.72 * 255));

ThemedText* eyebrowTitle(const QString& text) {
  auto* title =
      new ThemedText(text, [](const AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.faint); });
  title->setUppercase(true);
  return title;
}

// The card of the wide form: surface, 1-pixel border of on-surface at 14 %,
// corners of 20.
class FormCard : public ThemeAware<QWidget> {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(onSurfaceColor(this), 0.14), 1));
    painter.setBrush(surfaceColor(this));
    // Inset by half the pen's width, so the antialiased 1-pixel border falls on whole pixels and
    // is not cut at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  }
};

}  // namespace

PavFormSheet::PavFormSheet(PavFormSheetOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_options(std::move(options)), m_fieldList(new QWidget(this)) {
  auto* column = new QVBoxLayout(m_fieldList);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!m_options.heading.isEmpty()) {
    column->addWidget(new ThemedText(m_options.heading,
                                     [](const AppTheme& theme) {
                                       TextStyle style = theme.text.displaySmall;
                                       style.height = 1.15;
                                       return style;
                                     },
                                     {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0}));
    column->addSpacing(28);
  }
  for (size_t i = 0; i < m_options.fields.size(); ++i) {
    if (i > 0) column->addSpacing(26);
    column->addWidget(m_options.fields[i]);
  }
  // Takes up spare height, so the fields stay together at the top of a tall page.
  column->addStretch();
  m_fieldList->hide();
  // Adopted even if the form stays narrow and does not show it, so the body is destroyed with the
  // sheet either way.
  if (m_options.customBody) {
    m_options.customBody->setParent(this);
    m_options.customBody->hide();
  }
  // Starts narrow whatever the width; the resize event corrects it. The setters use m_submit
  // without a null check, so a button has to exist before the constructor returns.
  build(false);
}

// Shared by the close button, Cancel and the scrim. A given onClose replaces the default, so that
// handler has to close the surrounding sheet itself if it wants it gone.
void PavFormSheet::close() {
  if (m_options.onClose) {
    m_options.onClose();
    return;
  }
  closeNearestSheet(this);
}

void PavFormSheet::setBusy(bool busy) {
  m_options.busy = busy;
  applySubmitState();
}

void PavFormSheet::setSubmitEnabled(bool enabled) {
  m_submitEnabled = enabled;
  applySubmitState();
}

void PavFormSheet::setSubmit(QString label, std::function<void()> onSubmit) {
  m_options.submitLabel = std::move(label);
  m_options.onSubmit = std::move(onSubmit);
  applySubmitState();
}

// Has to run after each change of the submit state and after each rebuild. With busyLabel "Saving"
// the busy button reads "Saving…"; with none, "Create" becomes "Create…".
void PavFormSheet::applySubmitState() {
  const QString& busyLabel = m_options.busyLabel.isEmpty() ? m_options.submitLabel : m_options.busyLabel;
  m_submit->setLabel(m_options.busy ? busyLabel + QStringLiteral("…") : m_options.submitLabel);
  const bool pressable = !m_options.busy && m_submitEnabled;
  // An empty action makes the button inert, so busy and disabled both take onSubmit away;
  // m_options keeps it for later.
  m_submit->setAction(pressable ? m_options.onSubmit : std::function<void()>());
}

QWidget* PavFormSheet::fieldScroll(QMargins padding) {
  auto* padded = new QWidget;
  auto* column = new QVBoxLayout(padded);
  column->setContentsMargins(padding);
  m_fieldList->setParent(padded);
  column->addWidget(m_fieldList);
  // build hid the list before moving it, and a reparented widget stays hidden until it is shown
  // again.
  m_fieldList->show();
  QScrollArea* scroll = makeVerticalScrollArea(padded);
  scroll->setObjectName(QStringLiteral("pav_create_flow_scroll"));
  return scroll;
}

void PavFormSheet::build(bool wide) {
  // Keep the views the screen handed over while the old arrangement goes.
  m_fieldList->hide();
  m_fieldList->setParent(this);
  if (m_options.customBody) {
    m_options.customBody->hide();
    m_options.customBody->setParent(this);
  }
  // By now the field list and custom body are children of the sheet itself; left inside the old
  // page they would be discarded with it.
  discardWidget(m_page);
  m_page = nullptr;
  m_card = nullptr;
  m_cancel = nullptr;
  m_wide = wide;
  m_built = true;

  auto* closeButton = new PavIconButton(
      QStringLiteral("close"), [this] { close(); },
      {.size = 40, .tier = PavPillTier::outlined, .iconSize = wide ? 22.0 : 20.0, .tooltip = QStringLiteral("Close")});
  m_close = closeButton;
  m_submit = new PavButton(
      m_options.submitLabel, m_options.onSubmit,
      {.key = m_options.submitKey, .tier = PavPillTier::primary, .height = wide ? 46.0 : 52.0, .fullWidth = !wide});

  if (!wide) {
    m_page = new QWidget(this);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* topBar = new QHBoxLayout;
    topBar->setContentsMargins(8, 8, 16, 8);
    topBar->setSpacing(10);
    topBar->addWidget(closeButton);
    topBar->addWidget(eyebrowTitle(m_options.eyebrowTitle), 1);
    column->addLayout(topBar);
    column->addWidget(fieldScroll(QMargins(28, 8, 28, 32)), 1);
    column->addWidget(new PavActionBar({m_submit}, QMargins(28, 14, 28, 26), PavActionBarDirection::column));
    // The page belongs to no layout of the sheet, so its geometry is set by hand here and again on
    // each resize.
    m_page->setGeometry(rect());
  } else {
    auto* card = new FormCard;
    card->setParent(this);
    m_card = card;
    m_page = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(30, 22, 22, 18);
    header->addWidget(eyebrowTitle(m_options.eyebrowTitle), 1);
    header->addWidget(closeButton);
    column->addLayout(header);
    column->addWidget(new PavHairline);
    if (m_options.customBody) {
      column->addWidget(m_options.customBody, 1);
      m_options.customBody->show();
    } else {
      column->addWidget(fieldScroll(QMargins(30, 26, 30, 26)), 1);
    }
    auto* cancel = new PavTextButton(QStringLiteral("Cancel"), [this] { close(); },
                                     {.key = QStringLiteral("pav_form_sheet_cancel_button"), .fontSize = 14.5});
    m_cancel = cancel;
    // A spacer widget, because the action bar takes widgets and sets its own spacing to 0.
    auto* gap = new QWidget;
    gap->setFixedWidth(14);
    column->addWidget(new PavActionBar({cancel, gap, m_submit}, QMargins(30, 18, 30, 22), PavActionBarDirection::row,
                                       Qt::AlignRight));
    placeCard();
  }
  // The new button was made with the plain label and action; this puts back a busy or disabled
  // state from before the rebuild.
  applySubmitState();
  m_page->show();
  // Lays the page out now, so its children have their geometry when build returns.
  m_page->layout()->activate();
  update();
}

// Centres the card at the height its content wants, within the limits. In a 1200 by 900 window the
// plain card is min(680, 1152) = 680 wide and at most min(720, 852) = 720 high; at 840 wide a
// custom body gets min(900, 792) = 792.
void PavFormSheet::placeCard() {
  if (!m_card) return;
  const int maxWidth = m_options.customBody ? kCustomCardMaxWidth : kCardMaxWidth;
  const int cardWidth = std::min(maxWidth, width() - 2 * kCardMargin);
  // The fields' whole height: the card scrolls only past the window's.
  const int wanted = unscrolledHeightForWidth(m_card, cardWidth);
  const int cardHeight = std::min({kCardMaxHeight, height() - 2 * kCardMargin, std::max(wanted, 0)});
  m_card->setGeometry((width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight);
}

void PavFormSheet::resizeEvent(QResizeEvent*) {
  const bool wide = isWideLayout(double(width()));
  // Rebuilds when the form changes; other resizes move the existing widgets, which keeps focus and
  // scroll position.
  if (wide != m_wide || !m_built) build(wide);
  if (m_wide) {
    placeCard();
  } else {
    m_page->setGeometry(rect());
  }
}

void PavFormSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_wide ? kScrimColor : surfaceColor(this));
}

void PavFormSheet::mousePressEvent(QMouseEvent* event) {
  // Presses the card's widgets leave unhandled also arrive here, so the geometry test is what
  // stops a click on the card from closing the form.
  if (m_wide && m_card && !m_card->geometry().contains(event->position().toPoint())) close();
}

}  // namespace qv::core::ui
