#include "core/ui/sheets/pav_form_sheet.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_action_bar.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {
namespace {

const QColor kScrimColor(0x0F, 0x10, 0x13, qRound(0.72 * 255));

ThemedText* eyebrowTitle(const QString& text) {
  auto* title = new ThemedText(text, [](const AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.faint); });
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
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  }
};

}  // namespace

PavFormSheet::PavFormSheet(PavFormSheetOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent), options_(std::move(options)), fieldList_(new QWidget(this)) {
  auto* column = new QVBoxLayout(fieldList_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!options_.heading.isEmpty()) {
    column->addWidget(new ThemedText(
        options_.heading,
        [](const AppTheme& theme) {
          TextStyle style = theme.text.displaySmall;
          style.height = 1.15;
          return style;
        },
        {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0}));
    column->addSpacing(28);
  }
  for (size_t i = 0; i < options_.fields.size(); ++i) {
    if (i > 0) column->addSpacing(26);
    column->addWidget(options_.fields[i]);
  }
  column->addStretch();
  fieldList_->hide();
  if (options_.customBody) {
    options_.customBody->setParent(this);
    options_.customBody->hide();
  }
  build(false);
}

void PavFormSheet::close() {
  if (options_.onClose) {
    options_.onClose();
    return;
  }
  closeNearestSheet(this);
}

void PavFormSheet::setBusy(bool busy) {
  options_.busy = busy;
  applyBusy();
}

void PavFormSheet::applyBusy() {
  submit_->setLabel(options_.busy ? options_.submitLabel + QStringLiteral("…") : options_.submitLabel);
  submit_->setAction(options_.busy ? std::function<void()>() : options_.onSubmit);
}

QWidget* PavFormSheet::fieldScroll(QMargins padding) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("pav_create_flow_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* padded = new QWidget;
  auto* column = new QVBoxLayout(padded);
  column->setContentsMargins(padding);
  fieldList_->setParent(padded);
  column->addWidget(fieldList_);
  fieldList_->show();
  scroll->setWidget(padded);
  // Transparent without a style sheet, which would restyle the fields inside.
  scroll->viewport()->setAutoFillBackground(false);
  padded->setAutoFillBackground(false);
  return scroll;
}

void PavFormSheet::build(bool wide) {
  // Keep the views the screen handed over while the old arrangement goes.
  fieldList_->hide();
  fieldList_->setParent(this);
  if (options_.customBody) {
    options_.customBody->hide();
    options_.customBody->setParent(this);
  }
  delete page_;
  page_ = nullptr;
  card_ = nullptr;
  cancel_ = nullptr;
  wide_ = wide;
  built_ = true;

  auto* closeButton = new PavIconButton(QStringLiteral("close"), [this] { close(); },
                                        {.size = 40, .tier = PavPillTier::outlined, .iconSize = wide ? 22.0 : 20.0,
                                         .tooltip = QStringLiteral("Close")});
  close_ = closeButton;
  submit_ = new PavButton(options_.submitLabel, options_.onSubmit,
                          {.key = options_.submitKey, .tier = PavPillTier::primary, .height = wide ? 46.0 : 52.0,
                           .fullWidth = !wide});

  if (!wide) {
    page_ = new QWidget(this);
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* topBar = new QHBoxLayout;
    topBar->setContentsMargins(8, 8, 16, 8);
    topBar->setSpacing(10);
    topBar->addWidget(closeButton);
    topBar->addWidget(eyebrowTitle(options_.eyebrowTitle), 1);
    column->addLayout(topBar);
    column->addWidget(fieldScroll(QMargins(28, 8, 28, 32)), 1);
    column->addWidget(new PavActionBar({submit_}, QMargins(28, 14, 28, 26), PavActionBarDirection::column));
    page_->setGeometry(rect());
  } else {
    auto* card = new FormCard;
    card->setParent(this);
    card_ = card;
    page_ = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(30, 22, 22, 18);
    header->addWidget(eyebrowTitle(options_.eyebrowTitle), 1);
    header->addWidget(closeButton);
    column->addLayout(header);
    column->addWidget(new PavHairline);
    if (options_.customBody) {
      column->addWidget(options_.customBody, 1);
      options_.customBody->show();
    } else {
      column->addWidget(fieldScroll(QMargins(30, 26, 30, 26)), 1);
    }
    auto* cancel = new PavTextButton(QStringLiteral("Cancel"), [this] { close(); },
                                     {.key = QStringLiteral("pav_form_sheet_cancel_button"), .fontSize = 14.5});
    cancel_ = cancel;
    auto* gap = new QWidget;
    gap->setFixedWidth(14);
    column->addWidget(new PavActionBar({cancel, gap, submit_}, QMargins(30, 18, 30, 22), PavActionBarDirection::row,
                                       Qt::AlignRight));
    placeCard();
  }
  applyBusy();
  page_->show();
  page_->layout()->activate();
  update();
}

void PavFormSheet::placeCard() {
  if (!card_) return;
  const int maxWidth = options_.customBody ? kCustomCardMaxWidth : kCardMaxWidth;
  const int cardWidth = std::min(maxWidth, width() - 2 * kCardMargin);
  QLayout* column = card_->layout();
  const int wanted = column->hasHeightForWidth() ? column->totalHeightForWidth(cardWidth) : column->totalSizeHint().height();
  const int cardHeight = std::min({kCardMaxHeight, height() - 2 * kCardMargin, std::max(wanted, 0)});
  card_->setGeometry((width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight);
}

void PavFormSheet::resizeEvent(QResizeEvent*) {
  const bool wide = isWideLayout(double(width()));
  if (wide != wide_ || !built_) build(wide);
  if (wide_) {
    placeCard();
  } else {
    page_->setGeometry(rect());
  }
}

void PavFormSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), wide_ ? kScrimColor : surfaceColor(this));
}

void PavFormSheet::mousePressEvent(QMouseEvent* event) {
  if (wide_ && card_ && !card_->geometry().contains(event->position().toPoint())) close();
}

}  // namespace qv::core::ui
