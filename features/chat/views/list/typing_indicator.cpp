/*
 * Shows who is typing in a thread and animates the change from one set of people to the next. The
 * provider's latest list is kept in m_all, and refresh() passes it through activeTypists() to
 * show() whenever the list, the tick or the uid changes. show() compares the new key with the
 * current row's object name: an equal key updates that row in place, a different one builds a new
 * row and runs m_switch. During a switch two rows are alive, m_row coming in and m_leaving going
 * out, and a second switch may cut the first short. The rows paint themselves, with the dots
 * driven by their own endless animation.
 */
#include "features/chat/views/list/typing_indicator.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"
#include "features/chat/models/thread_rows.h"
#include "features/chat/state/message_providers.h"
#include "features/chat/views/list/row_pictures.h"
#include "features/chat/views/thread/thread_view_state.h"

namespace qv::chat {

namespace ui = core::ui;
namespace state = platform::state;

namespace {

constexpr int kShownAvatars = 3;
constexpr int kAvatar = 18;
constexpr int kAvatarStep = 12;
constexpr double kAvatarRadius = 5;
constexpr int kDot = 4;
constexpr int kDotGap = 3;
constexpr int kDotMs = 420;
constexpr int kDotDelayMs = 140;
constexpr int kRowPadding = 6;

// The uids are joined in list order, so "a" then "b" gives "typing-a,b" while the reverse gives
// "typing-b,a" and counts as a different row.
QString keyOf(const std::vector<TypingStatus>& statuses) {
  if (statuses.empty()) return QStringLiteral("typing-empty");
  QStringList uids;
  for (const TypingStatus& status : statuses) uids << status.uid;
  return QStringLiteral("typing-") + uids.join(QLatin1Char(','));
}

// Three dots and the two gaps between them: 3 * 4 + 2 * 3 = 18 pixels.
int dotsWidth() { return 3 * kDot + 2 * kDotGap; }

// The scale and opacity of a dot at the time (ms) of the endless back-and-forth run.
std::pair<double, double> dotAt(int index, qint64 elapsed) {
  // Each dot starts 140 ms after the one before; until then the clamp holds it at its smallest, so
  // the third dot rests for the first 280 ms.
  const qint64 local = std::max<qint64>(0, elapsed - index * kDotDelayMs);
  const qint64 cycle = local % (2 * kDotMs);
  // A triangle wave: it climbs to 1 at 420 ms and falls back by 840 ms. At 630 ms it is 1 - 210 /
  // 420 = 0.5.
  const double forward = cycle < kDotMs ? double(cycle) / kDotMs : 1.0 - double(cycle - kDotMs) / kDotMs;
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  const double t = curve.valueForProgress(forward);
  // At t = 0.5 this gives a scale of 0.875 and an opacity of 0.7, so a 4 pixel dot is drawn 3.5
  // pixels wide.
  return {0.6 + (1.15 - 0.6) * t, 0.4 + 0.6 * t};
}

}  // namespace

TypingRow::TypingRow(std::vector<TypingStatus> statuses, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_statuses(std::move(statuses)), m_pictures(new RowPictures(this)) {
  // TypingIndicator::show() reads this name to tell whether the row still stands for the same
  // people, so it has to come from keyOf().
  setObjectName(keyOf(m_statuses));
  connect(m_pictures, &RowPictures::changed, this, qOverload<>(&QWidget::update));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (m_statuses.empty()) {
    setFixedHeight(0);
    return;
  }
  m_dots = new QVariantAnimation(this);
  m_dots->setStartValue(0);
  // The value itself is not read. It rises by one per millisecond, so each animation tick changes
  // it and valueChanged triggers a repaint; the dots take their phase from currentTime().
  m_dots->setEndValue(2 * kDotMs * 1000);
  m_dots->setDuration(2 * kDotMs * 1000);
  m_dots->setLoopCount(-1);
  connect(m_dots, &QVariantAnimation::valueChanged, this, [this] { update(); });
  m_dots->start();
}

// The object name and the dots are left as they were, so the new list must have the same uids in
// the same order as the old one.
void TypingRow::setStatuses(std::vector<TypingStatus> statuses) {
  m_statuses = std::move(statuses);
  update();
}

QString TypingRow::text() const { return typingText(m_statuses); }

// The size becomes an int before the subtraction; unsigned, two people would wrap round instead of
// giving max(0, -1) = 0. Five people give 2.
int TypingRow::overflow() const { return std::max(0, int(m_statuses.size()) - kShownAvatars); }

QSize TypingRow::sizeHint() const {
  if (m_statuses.empty()) return {0, 0};
  // TypingIndicator takes the height from here as the target of its switch: 18 + 2 * 6 = 30.
  return {240, kAvatar + 2 * kRowPadding};
}

void TypingRow::paintEvent(QPaintEvent*) {
  if (m_statuses.empty()) return;
  const core::AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double top = (height() - kAvatar) / 2.0;
  const int shown = std::min<int>(kShownAvatars, int(m_statuses.size()));
  const int extra = overflow();
  // Avatars, each over the one before, then the "+n" chip.
  for (int i = 0; i < shown; ++i) {
    const TypingStatus& status = m_statuses[size_t(i)];
    const QString name = status.displayName.value_or(QStringLiteral("?"));
    const QRectF box(i * kAvatarStep, top, kAvatar, kAvatar);
    // Without a photo address, or while picture() has nothing to give, the initials below are
    // drawn instead; RowPictures::changed repaints the row later.
    if (const std::optional<QImage> photo = status.photoUrl ? m_pictures->picture(*status.photoUrl) : std::nullopt) {
      paintCoverPicture(painter, box, kAvatarRadius, *photo);
      continue;
    }
    QPainterPath path;
    path.addRoundedRect(box, kAvatarRadius, kAvatarRadius);
    painter.fillPath(path, ui::accentFor(name));
    core::TextStyle initials = t.text.labelSmall.withColor(Qt::white);
    initials.size = 8;
    ui::paintText(painter, box, initials, ui::initialsOf(name), {.alignment = Qt::AlignCenter});
  }
  if (extra > 0) {
    // The chip takes the next avatar position, x = 36 after three avatars, and overlaps the last
    // one in the same way.
    const QRectF box(shown * kAvatarStep, top, kAvatar, kAvatar);
    QPainterPath path;
    path.addRoundedRect(box, kAvatarRadius, kAvatarRadius);
    painter.fillPath(path, t.pav.faint);
    core::TextStyle mono = t.pav.mono.withColor(t.scheme.onSurface);
    mono.size = 9;
    ui::paintText(painter, box, mono, QStringLiteral("+%1").arg(extra), {.alignment = Qt::AlignCenter});
  }
  const int avatarsWidth = typingAvatarsWidth(shown, extra);
  // The text takes what is left after the dots and may be cut short.
  const double textLeft = avatarsWidth + 8;
  // With the text starting at 50 in a row 300 wide, 300 - 50 - 6 - 18 leaves 226. The clamp keeps
  // a very narrow row from asking for a negative width.
  const double textRoom = std::max(0.0, width() - textLeft - 6 - dotsWidth());
  core::TextStyle style = t.text.bodySmall.withColor(t.scheme.onSurface);
  QFont font = style.font();
  font.setItalic(true);
  painter.setFont(font);
  painter.setPen(style.color);
  const QString text = typingText(m_statuses);
  const QString cut = QFontMetricsF(font).elidedText(text, Qt::ElideRight, textRoom);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(cut);
  painter.drawText(QRectF(textLeft, 0, textRoom, height()), Qt::AlignLeft | Qt::AlignVCenter, cut);
  // The dots, each pulsing a little after the one before.
  const qint64 elapsed = m_dots ? m_dots->currentTime() : 0;
  // Placed after the measured width of the cut text, not after the room it had, so the dots stay
  // next to a short text.
  double x = textLeft + textWidth + 6;
  for (int i = 0; i < 3; ++i) {
    const auto [scale, opacity] = dotAt(i, elapsed);
    const double size = kDot * scale;
    // The centre does not depend on the scale and x moves on by a fixed 7 pixels, so a dot pulses
    // on the spot without pushing its neighbours.
    const QPointF centre(x + kDot / 2.0, height() / 2.0);
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.pav.muted);
    painter.drawEllipse(centre, size / 2, size / 2);
    x += kDot + kDotGap;
  }
  painter.setOpacity(1);
}

TypingIndicator::TypingIndicator(ThreadViewState& state, QWidget* parent) : QWidget(parent), m_state(state) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(0);
  // Made before the subscription and the first refresh(), because show() uses m_switch without a
  // null check.
  m_switch = new QVariantAnimation(this);
  m_switch->setDuration(kSwitchMs);
  m_switch->setStartValue(0.0);
  m_switch->setEndValue(1.0);
  using Value = state::AsyncValue<std::vector<TypingStatus>>;
  // Held through m_listened as a shared_ptr<void>, which still destroys the subscription by its
  // real type, so the header needs no provider types.
  auto subscription = std::make_shared<state::ProviderSubscription<Value>>(
      state.container().listen(threadTypingUsersProvider(state.thread()), [this](const Value*, const Value& next) {
        // A state that carries no value leaves the last known list in place.
        if (const auto* statuses = next.value()) m_all = *statuses;
        refresh();
      }));
  const Value first = subscription->read();
  if (const auto* statuses = first.value()) m_all = *statuses;
  m_listened = subscription;
  connect(&state, &ThreadViewState::ticked, this, &TypingIndicator::refresh);
  // The empty row comes first so that refresh() has a key to compare: with nobody typing nothing
  // moves, and with somebody typing the box grows from 0.
  m_row = new TypingRow({}, this);
  refresh();
}

TypingIndicator::~TypingIndicator() = default;

void TypingIndicator::setUid(const std::optional<QString>& uid) {
  if (uid == m_uid) return;
  m_uid = uid;
  refresh();
}

void TypingIndicator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // While a switch runs, its handler places the row and also changes the height, which lands here
  // again; without the check the row would jump back to the top on each step.
  if (m_row && m_switch->state() != QAbstractAnimation::Running) m_row->setGeometry(0, 0, width(), m_row->height());
}

QString TypingIndicator::key() const { return m_row ? m_row->objectName() : QStringLiteral("typing-empty"); }

void TypingIndicator::dropLeaving() {
  if (!m_leaving) return;
  // deleteLater() waits for the event loop, so the row is hidden first to vanish at once.
  m_leaving->hide();
  m_leaving->deleteLater();
  m_leaving = nullptr;
}

void TypingIndicator::refresh() { show(m_state.activeTypists(m_all, m_uid)); }

void TypingIndicator::show(std::vector<TypingStatus> statuses) {
  if (m_row && keyOf(statuses) == m_row->objectName()) {
    m_row->setStatuses(std::move(statuses));
    return;
  }
  // Someone started or stopped: the old row leaves and the new one comes in.
  // A row still leaving from a switch cut short goes at once.
  if (m_switch->state() == QAbstractAnimation::Running) dropLeaving();
  // The current row becomes the leaving one, even if it was itself still fading in. The handlers
  // below hold it as a QPointer, which turns null once it is deleted.
  QPointer<TypingRow> old = m_row;
  m_leaving = old;
  const int from = height();
  m_row = new TypingRow(std::move(statuses), this);
  const int to = m_row->sizeHint().height();
  m_row->setGeometry(0, to, width(), to);
  auto* fadeIn = new QGraphicsOpacityEffect(m_row);
  fadeIn->setOpacity(0);
  m_row->setGraphicsEffect(fadeIn);
  m_row->show();
  if (old) {
    // Setting an effect deletes the one already installed, such as a fade-in left from a switch
    // cut short.
    auto* fadeOut = new QGraphicsOpacityEffect(old);
    old->setGraphicsEffect(fadeOut);
  }
  m_switch->stop();
  // The earlier handlers captured their own old row and heights; left connected, they would fight
  // the new ones over the box height.
  m_switch->disconnect(this);
  connect(m_switch, &QVariantAnimation::valueChanged, this, [this, old, from, to](const QVariant& value) {
    const double t = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(value.toDouble());
    const int h = int(std::lround(from + (to - from) * t));
    setFixedHeight(h);
    if (m_row) {
      const int rowHeight = std::max(1, to);
      // The new row starts 30% of its height below its place, 9 pixels for a row of 30, and
      // reaches 0 as t reaches 1.
      m_row->setGeometry(0, int(std::lround(rowHeight * 0.3 * (1 - t))), width(), rowHeight);
      if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_row->graphicsEffect())) effect->setOpacity(t);
    }
    if (old) {
      old->setGeometry(0, int(std::lround(-old->height() * 0.3 * t)), width(), old->height());
      if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(old->graphicsEffect())) effect->setOpacity(1 - t);
    }
  });
  connect(m_switch, &QVariantAnimation::finished, this, [this, to] {
    dropLeaving();
    setFixedHeight(to);
    if (m_row) {
      // Removes the opacity effect, so the settled row paints directly and no longer through it.
      m_row->setGraphicsEffect(nullptr);
      m_row->setGeometry(0, 0, width(), to);
    }
  });
  m_switch->start();
}

}  // namespace qv::chat
