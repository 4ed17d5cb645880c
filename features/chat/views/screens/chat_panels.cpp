/*
 * Builds the panels around a chat thread: a pinned message row, a strip for the next event and
 * open poll, and a side panel that gathers all three. The pinned row and the side panel are built
 * once from their arguments. The strip can live on through new data: update() either takes the
 * inputs in place or returns false to ask for a new strip. Inside it, two version counters decide
 * when a card is made anew, and the cards' actions look up their callbacks in m_inputs at the time
 * of the click.
 */
#include "features/chat/views/screens/chat_panels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/ink_pressable.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/layout/keyed_slot.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_side_panel.h"
#include "core/ui/layout/themed_text.h"
#include "features/polls/views/poll_chat_card.h"
#include "features/polls/views/poll_option_row.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/schedule/views/event/event_chat_card.h"

namespace qv::chat {

namespace ui = core::ui;
using core::AppTheme;

namespace {

// Spacing is a fraction of the font size, so 0.12 on a size of 10 gives 1.2. It returns a function
// of the theme, so the colour and size follow the theme it is called with.
ui::ThemeTextStyle monoLabel(double spacing) {
  return [spacing](const AppTheme& t) {
    core::TextStyle style = t.pav.monoLabel.withColor(t.pav.muted);
    style.letterSpacing = spacing * style.size;
    return style;
  };
}

// A glyph of the icon font as a small fixed-size view.
class IconGlyph : public QWidget {
 public:
  IconGlyph(QString name, double size, std::function<QColor(const AppTheme&)> color)
      : m_name(std::move(name)), m_size(size), m_color(std::move(color)) {
    // The box drops any fraction of the size, while the glyph is still drawn at the full m_size.
    setFixedSize(int(size), int(size));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour is looked up at each paint, so a repaint after a theme change picks up the new
    // one.
    core::paintIcon(painter, QRectF(rect()), m_name, m_color(core::themeOf(this)), m_size);
  }

 private:
  QString m_name;
  double m_size;
  std::function<QColor(const AppTheme&)> m_color;
};

}  // namespace

PinnedMessageRow::PinnedMessageRow(const Message& message, std::function<void()> onUnpin, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pinned_message_row"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 12, 8);
  row->setSpacing(10);
  row->addWidget(new IconGlyph(QStringLiteral("push_pin"), 17, [](const AppTheme& t) { return t.pav.accent; }));
  // The stretch of 1 gives the text the width left over by the icon, the sender and the button.
  row->addWidget(new ui::ThemedText(message.text, [](const AppTheme& t) { return t.text.bodyMedium; }), 1);
  row->addWidget(new ui::ThemedText(message.senderName.toUpper(), monoLabel(0.1)));
  // An empty callback means the viewer gets no unpin button at all.
  if (onUnpin) {
    m_unpin = new ui::PavIconButton(
        QStringLiteral("close"), std::move(onUnpin),
        {.size = 32, .tier = ui::PavPillTier::tinted, .iconSize = 16, .tooltip = QStringLiteral("Unpin")});
    row->addWidget(m_unpin);
  }
}

// Draws only a one pixel rule along the top and bottom edges; the rest of the background is left
// as it is.
void PinnedMessageRow::paintEvent(QPaintEvent*) {
  const AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.fillRect(QRectF(0, 0, width(), 1), t.pav.rule);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), t.pav.rule);
}

// An event titled "Practice" with a poll gives "Practice · 1 open poll"; one alone appears without
// the dot, and neither gives an empty string.
QString comingUpSummary(const std::optional<schedule::TeamEvent>& event, bool hasPoll) {
  QStringList parts;
  if (event) parts << event->title;
  if (hasPoll) parts << QStringLiteral("1 open poll");
  return parts.join(QStringLiteral(" · "));
}

// The layout is fixed here by inputs.expanded: collapsed has a clickable summary line, expanded
// has a heading and two card slots. That is why update() cannot switch between the two.
ComingUpStrip::ComingUpStrip(ComingUpInputs inputs, QWidget* parent) : QWidget(parent), m_inputs(inputs) {
  setObjectName(QStringLiteral("coming_up_strip"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 12, 12);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  if (inputs.expanded) {
    header->addWidget(new ui::ThemedText(QStringLiteral("COMING UP"), monoLabel(0.12)), 1);
  } else {
    auto* open = new ui::InkPressable;
    open->setObjectName(QStringLiteral("coming_up_summary"));
    // The summary and the button below both receive onToggle as it is now. update() does not hand
    // them a later one, so it has to stay valid as long as the strip does.
    open->setAction(inputs.onToggle);
    auto* line = new QHBoxLayout(open);
    line->setContentsMargins(0, 12, 0, 12);
    line->setSpacing(8);
    line->addWidget(new ui::ThemedText(inputs.summary, [](const AppTheme& t) { return t.text.bodyMedium; }), 1);
    if (inputs.isNew) {
      m_new = true;
      line->addWidget(new ui::PavTag(QStringLiteral("NEW")));
    }
    header->addWidget(open, 1);
  }
  m_toggle =
      new ui::PavIconButton(inputs.expanded ? QStringLiteral("close") : QStringLiteral("expand_more"), inputs.onToggle,
                            {.size = 32,
                             .tier = ui::PavPillTier::outlined,
                             .iconSize = 16,
                             .tooltip = inputs.expanded ? QStringLiteral("Hide") : QStringLiteral("Show")});
  header->addWidget(m_toggle);
  column->addLayout(header);
  // A collapsed strip makes no slots, so code that uses them has to rule out that state first, as
  // update() does.
  if (!inputs.expanded) return;
  m_eventSlot = new ui::KeyedSlot;
  m_pollSlot = new ui::KeyedSlot;
  column->addWidget(m_eventSlot);
  column->addWidget(m_pollSlot);
  setCards();
}

// False means that the caller has to build a new strip; m_inputs is then unchanged. True means
// that the new inputs, callbacks included, are in use.
bool ComingUpStrip::update(ComingUpInputs inputs) {
  if (inputs.expanded != m_inputs.expanded) return false;
  // The summary and the NEW tag are shown only while collapsed, so their changes do not matter to
  // an expanded strip.
  if (!inputs.expanded && (inputs.summary != m_inputs.summary || inputs.isNew != m_inputs.isNew)) return false;
  // The old inputs are kept for the comparisons below, while the new ones are already in place for
  // the card builders.
  ComingUpInputs before = std::exchange(m_inputs, std::move(inputs));
  if (!m_inputs.expanded) return true;
  // The tally and the user's own answer are left out here: they are passed to the existing card
  // below, so a vote does not rebuild it.
  if (m_inputs.event != before.event || m_inputs.creatorName != before.creatorName) ++m_eventVersion;
  auto* pollCard = dynamic_cast<polls::PollChatCard*>(m_pollSlot->content());
  // A poll that appears or goes away always moves the version. If there was one before and after,
  // the existing card is offered the new entry first, and only a missing card or a refusal from
  // setEntry() leads to a new one.
  if (m_inputs.poll.has_value() != before.poll.has_value() ||
      (m_inputs.poll && !(pollCard && pollCard->setEntry(*m_inputs.poll))))
    ++m_pollVersion;
  setCards();
  // Done after setCards(), so the answers reach the card now in the slot. With no event the cast
  // gives null and nothing is called.
  if (auto* eventCard = dynamic_cast<schedule::EventChatCard*>(m_eventSlot->content()))
    eventCard->setAnswers(m_inputs.tally, m_inputs.myStatus);
  return true;
}

// The cards are made when their version moves; the actions reach the
// screen's current ones through the inputs kept.
void ComingUpStrip::setCards() {
  m_eventSlot->set(QString::number(m_eventVersion), [this]() -> QWidget* {
    // Returning null leaves the slot without a card, which the casts in update() allow for.
    if (!m_inputs.event) return nullptr;
    return new schedule::EventChatCard({.event = *m_inputs.event,
                                        .tally = m_inputs.tally,
                                        .status = m_inputs.myStatus,
                                        .onAnswer =
                                            [this](schedule::RsvpStatus status) {
                                              // Read through this at the moment of the answer, so
                                              // a card that outlives several updates still calls
                                              // the latest callback.
                                              if (m_inputs.onAnswer) m_inputs.onAnswer(status);
                                            },
                                        .addedBy = m_inputs.creatorName});
  });
  m_pollSlot->set(QString::number(m_pollVersion), [this]() -> QWidget* {
    if (!m_inputs.poll) return nullptr;
    return new polls::PollChatCard(*m_inputs.poll, [this](QList<qint64> options) {
      if (m_inputs.onVote) m_inputs.onVote(std::move(options));
    });
  });
}

void ComingUpStrip::paintEvent(QPaintEvent*) {
  const AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Inset by 8 at the sides and 4 above and below, so a strip of 300 by 100 gets a card of 284 by
  // 92, with room for the shadow beneath it.
  const QRectF box = QRectF(rect()).adjusted(8, 4, -8, -4);
  QPainterPath shadow;
  // The same shape 1.5 pixels lower; the card painted over it leaves only a thin lower edge
  // showing. Dark themes use a stronger alpha, 60 against 20.
  shadow.addRoundedRect(box.translated(0, 1.5), 14, 14);
  painter.fillPath(shadow, QColor(0, 0, 0, t.isDark() ? 60 : 20));
  QPainterPath card;
  card.addRoundedRect(box, 14, 14);
  painter.fillPath(card, t.scheme.surfaceContainerLow);
}

// Sections are gathered in a fixed order, pinned, next event, poll, and a part without data adds
// none. Nothing here is updated later, so new data needs a new panel.
ChatSidePanel::ChatSidePanel(const std::vector<Message>& pinned, const std::optional<schedule::TeamEvent>& nextEvent,
                             schedule::RsvpTally tally, const std::optional<polls::PollWithResults>& openPoll,
                             std::function<void(const Message&)> onUnpin, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("chat_side_panel"));
  std::vector<QWidget*> sections;
  if (!pinned.empty()) {
    std::vector<QWidget*> items;
    // Only the first three are shown, in the order given: with five pinned messages, m_shownPinned
    // counts up by three.
    for (size_t i = 0; i < pinned.size() && i < 3; ++i) {
      const Message& message = pinned[i];
      auto* item = new QWidget;
      auto* column = new QVBoxLayout(item);
      column->setContentsMargins(0, 0, 0, 14);
      column->setSpacing(5);
      column->addWidget(
          new ui::ThemedText(message.text, [](const AppTheme& t) { return t.text.bodyMedium; }, {.maxLines = 4}));
      auto* line = new QHBoxLayout;
      line->addWidget(
          new ui::ThemedText(
              (message.senderName + QStringLiteral(" · ") + core::formatMonthDay(message.createdAt)).toUpper(),
              [](const AppTheme& t) {
                core::TextStyle style = t.pav.monoLabel.withColor(t.pav.muted).withWeight(700);
                style.letterSpacing = 1.4;
                return style;
              }),
          1);
      if (onUnpin) {
        auto* unpin = new ui::PavIconButton(
            QStringLiteral("close"), [onUnpin, message] { onUnpin(message); },
            {.size = 22, .tier = ui::PavPillTier::tinted, .iconSize = 14, .tooltip = QStringLiteral("Unpin")});
        line->addWidget(unpin);
      }
      column->addLayout(line);
      items.push_back(item);
      ++m_shownPinned;
    }
    sections.push_back(new ui::PavTitledGroup(QStringLiteral("Pinned"), items));
  }
  if (nextEvent) {
    auto* title =
        new ui::ThemedText(nextEvent->title, [](const AppTheme& t) { return t.text.titleMedium; }, {.maxLines = 2});
    auto* when = new ui::ThemedText(schedule::formatEventDateLine(nextEvent->startTime, nextEvent->location),
                                    [](const AppTheme& t) { return t.text.bodySmall; }, {.maxLines = 2});
    // Out answers fall into the faint rest with the members who have not answered.
    auto* figure = new ui::AvailabilityBar(tally.inCount, tally.maybeCount, 0, tally.total());
    figure->setObjectName(QStringLiteral("side_panel_tally"));
    sections.push_back(new ui::PavTitledGroup(QStringLiteral("Next up"), {title, when, figure}, true));
  }
  if (openPoll) {
    // The question is the first row of the group, and the options follow in the order of the
    // results.
    std::vector<QWidget*> rows{new ui::ThemedText(
        openPoll->poll.question, [](const AppTheme& t) { return t.text.titleSmall; }, {.maxLines = 3})};
    // Plain result rows: not selectable, no state icon, percentage or leading mark.
    for (const polls::PollOptionResult& option : openPoll->results.options)
      rows.push_back(new polls::PollOptionRow(option, {}));
    sections.push_back(new ui::PavTitledGroup(QStringLiteral("Open poll"), rows));
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::PavSidePanel(sections));
}

}  // namespace qv::chat
