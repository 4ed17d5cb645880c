/*
 * Shows which message a reply goes to, as two themed lines with a painted bar before them and a
 * close button after them. The constructor builds the row, setTarget fills both lines, and
 * paintEvent draws the bar into a gap the layout leaves free. setInset and paintEvent share the
 * layout's margins, so the bar moves along with the text.
 */
#include "features/chat/views/composer/reply_preview.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/themed_text.h"

namespace qv::chat {

namespace ui = core::ui;

namespace {
constexpr int kBarWidth = 2;
constexpr int kBarHeight = 32;
constexpr int kBarGap = 10;
}  // namespace

ReplyPreview::ReplyPreview(std::function<void()> cancel, QWidget* parent)
    : QWidget(parent),
      m_title(
          new ui::ThemedText({}, [](const core::AppTheme& t) { return t.text.bodyMedium.withColor(t.pav.accent); })),
      m_text(new ui::ThemedText({}, [](const core::AppTheme& t) { return t.text.bodySmall.withColor(t.pav.muted); })),
      m_close(new ui::PavIconButton(
          QStringLiteral("close"), std::move(cancel),
          {.size = 32, .tier = ui::PavPillTier::outlined, .iconSize = 18, .tooltip = QStringLiteral("Cancel reply")})) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(0);
  // The bar is painted rather than being a widget, so the row keeps 2 + 10 = 12 pixels free;
  // without them the text would lie over it.
  row->addSpacing(kBarWidth + kBarGap);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(1);
  lines->addWidget(m_title);
  lines->addWidget(m_text);
  row->addLayout(lines, 1);
  row->addWidget(m_close, 0, Qt::AlignVCenter);
}

void ReplyPreview::setTarget(const Message& target) {
  m_title->setText(QStringLiteral("Replying to ") + target.senderName);
  m_text->setText(target.text);
}

void ReplyPreview::setInset(int inset) {
  QMargins margins = layout()->contentsMargins();
  // Just the sides change; the 6 pixels above and below stay as they were set.
  margins.setLeft(inset);
  margins.setRight(inset);
  layout()->setContentsMargins(margins);
}

QString ReplyPreview::title() const { return m_title->text(); }
QString ReplyPreview::snippet() const { return m_text->text(); }
QWidget* ReplyPreview::closeButton() const { return m_close; }

void ReplyPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QMargins margins = layout()->contentsMargins();
  // Dividing by 2.0 keeps half pixels: a height of 45 puts the bar's top at 6.5.
  const QRectF bar(margins.left(), (height() - kBarHeight) / 2.0, kBarWidth, kBarHeight);
  painter.fillRect(bar, core::themeOf(this).scheme.primary);
}

}  // namespace qv::chat
