/*
 * Shows a sheet with four attachment sources and returns the one picked. showAttachmentSourceSheet
 * opens the sheet and waits; the pressed option closes the nearest sheet with its choice as an
 * integer, and the waiting coroutine turns that back into an AttachmentChoice. An option therefore
 * has to sit inside a sheet for its press to lead anywhere.
 */
#include "features/chat/views/attachments/attachment_source_sheet.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::chat {

namespace {

constexpr double kOptionRadius = 16;
constexpr double kOptionIconSize = 26;
constexpr int kOptionIconGap = 10;
constexpr int kOptionPadding = 16;
constexpr int kOptionGap = 14;
constexpr int kTitleGap = 18;

}  // namespace

AttachmentSourceOption::AttachmentSourceOption(QString icon, QString label, AttachmentChoice choice, QWidget* parent)
    : Pressable(parent), m_icon(std::move(icon)), m_label(std::move(label)) {
  setObjectName(QStringLiteral("attachment_source_option"));
  setAccessibleName(m_label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The enum travels as an int inside a QVariant. The reading end casts it back with toInt, so
  // both ends must change together.
  setAction([this, choice] { core::ui::closeNearestSheet(this, QVariant(int(choice))); });
}

QSize AttachmentSourceOption::sizeHint() const {
  const double line = core::labelLargeStyle(this).lineHeight();
  // The height stacks padding, icon, gap and one line of text: 32 + 26 + 10 = 68, so a line height
  // of 20 gives 88. The width of 120 is just a wish, as the size policy lets the option grow.
  return QSize(120, qRound(kOptionPadding * 2 + kOptionIconSize + kOptionIconGap + line));
}

void AttachmentSourceOption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = core::primaryColor(this);
  // Pressed is tested before hovered, because a pressed option is usually hovered as well.
  fill.setAlphaF(isPressed() ? 0.16 : isHovered() ? 0.12 : 0.08);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kOptionRadius, kOptionRadius);
  painter.fillPath(shape, fill);
  if (hasFocus()) {
    painter.setPen(QPen(core::primaryColor(this), 2));
    painter.drawPath(shape);
  }

  const QRectF icon(0, kOptionPadding, width(), kOptionIconSize);
  core::paintIcon(painter, icon, m_icon, core::pavThemeOf(this).accent, kOptionIconSize);
  const core::TextStyle style = core::labelLargeStyle(this);
  painter.setFont(style.font());
  painter.setPen(core::onSurfaceColor(this));
  const QRectF text(8, icon.bottom() + kOptionIconGap, width() - 16, style.lineHeight());
  // The label is kept to one line, so a text wider than the option less 8 pixels on each side ends
  // in an ellipsis.
  const QString shown = QFontMetricsF(style.font()).elidedText(m_label, Qt::ElideRight, text.width());
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

AttachmentSourceSheet::AttachmentSourceSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attachment_source_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 0, 20, 20);
  column->setSpacing(0);
  column->addWidget(new core::ui::ThemedText(QStringLiteral("Add to chat"), [](const core::AppTheme& theme) {
    return theme.text.titleLarge.withColor(theme.scheme.onSurface);
  }));
  column->addSpacing(kTitleGap);

  auto* options = new QGridLayout;
  options->setHorizontalSpacing(kOptionGap);
  options->setVerticalSpacing(kOptionGap);
  options->addWidget(new AttachmentSourceOption("photo_camera", "Take Photo", AttachmentChoice::takePhoto), 0, 0);
  options->addWidget(new AttachmentSourceOption("videocam", "Record Video", AttachmentChoice::recordVideo), 0, 1);
  options->addWidget(new AttachmentSourceOption("photo_library", "Choose from Library", AttachmentChoice::chooseMedia),
                     1, 0);
  options->addWidget(new AttachmentSourceOption("attach_file", "Choose File", AttachmentChoice::chooseFile), 1, 1);
  // Equal stretch gives both columns the same share of spare width, whatever their labels.
  options->setColumnStretch(0, 1);
  options->setColumnStretch(1, 1);
  column->addLayout(options);
}

platform::async::Task<std::optional<AttachmentChoice>> showAttachmentSourceSheet(QWidget* context) {
  // A builder is passed instead of a widget, so the sheet code creates the content itself.
  core::ui::SheetContentBuilder builder = [] { return new AttachmentSourceSheet; };
  platform::async::Task<std::optional<QVariant>> asking = core::ui::showAdaptiveSheet(context, std::move(builder));
  const std::optional<QVariant> chosen = co_await asking;
  // No value means the sheet was dismissed. This must be told apart here, since a missing answer
  // read as a number could pass for a real choice.
  if (!chosen) co_return std::nullopt;
  co_return AttachmentChoice(chosen->toInt());
}

}  // namespace qv::chat
