/*
 * Holds the agenda, the past list, the empty schedule and the upcoming table, the lists among them
 * drawn by delegates over a ScheduleRowModel. Opening and answering leave through callbacks given
 * at construction; a new answer shows once the caller passes rows back through update or setRows.
 * The agenda takes new rows only while its events and day stay the same. In the table the answers
 * are painted, not widgets, so an event filter on the list and its viewport turns mouse, key and
 * tooltip events into answers, and colour fades are kept per event id.
 */
#include "features/schedule/views/schedule/schedule_lists.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/theme/text_style.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/eased_level.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/gap_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/schedule/views/schedule/next_up_agenda_card.h"
#include "features/schedule/views/schedule/schedule_row_delegates.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

// The rows' own side padding, which the header keeps too.
constexpr int kTableSidePadding = 20;

// One list of compact rows whose activation opens the row's event.
ui::PavListView* compactList(const std::vector<ScheduleRow>& rows, CompactEventRowDelegate* delegate, OpenEvent onOpen,
                             const char* key) {
  // The handler below looks the row up in the model when it is activated, so after setRecords it
  // opens the event that now stands there.
  ScheduleRowModel* model = newScheduleRowModel();
  model->setRecords(rows);
  auto* list = new ui::PavListView(model, delegate, {.uniformRows = false});
  list->setObjectName(QString::fromLatin1(key));
  QObject::connect(list, &ui::PavListView::rowActivated, list, [model, onOpen](int row) {
    if (onOpen) onOpen(model->record(row).event);
  });
  return list;
}

// Keeps a list as tall as its rows, so that it scrolls with what stands
// above it in an outer scroll area; it measures again when its width or its
// rows change.
class FullHeightList : public QObject {
 public:
  // The list is this object's parent, so the helper goes when the list goes and needs no other
  // owner.
  explicit FullHeightList(ui::PavListView* list) : QObject(list), m_list(list) {
    // The list shows all its rows at once, so scrolling is left to the outer area.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    list->installEventFilter(this);
    QAbstractItemModel* model = list->model();
    // These two signals share one signature and fit in one loop; the two connected below have
    // others.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
      connect(model, signal, this, [this] { fit(); });
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fit(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { fit(); });
    fit();
  }

 protected:
  // A new width can wrap the texts differently and so change the row heights. The event is passed
  // on, since the list has to handle its own resize as well.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  // Adds the frame on both edges to the height of each row: with a frame of 1 and rows of 60, 60
  // and 84 the list becomes 206 tall. No rows leave only the frame.
  void fit() {
    int height = 2 * m_list->frameWidth();
    for (int row = 0; row < m_list->model()->rowCount(); ++row) height += m_list->sizeHintForRow(row);
    // Setting the height causes another resize, which comes back here through eventFilter. The
    // comparison ends that round once the height fits.
    if (m_list->height() != height) m_list->setFixedHeight(height);
  }

  ui::PavListView* m_list;
};

}  // namespace

namespace {

// The card reports only a status, so the handler adds the event the answer belongs to. It captures
// a copy because it outlives the row passed in.
NextUpAgendaCardOptions nextUpOptions(const ScheduleRow& first, const AnswerEvent& onAnswer, const OpenEvent& onOpen,
                                      std::vector<RosterRow> rosterRows, core::DateTime now) {
  const TeamEvent event = first.event;
  return {.event = first.event,
          .tally = first.tally,
          .status = first.myStatus,
          .onAnswer =
              [onAnswer, event](RsvpStatus status) {
                if (onAnswer) onAnswer(event, status);
              },
          .rosterRows = std::move(rosterRows),
          .onOpen = onOpen,
          .now = now};
}

// The order counts when two such lists are compared, so the same events in another order are seen
// as a change. A missing id stands as an empty string.
QStringList eventIds(const std::vector<ScheduleRow>& rows) {
  QStringList ids;
  for (const ScheduleRow& row : rows) ids << row.event.id.value_or(QString());
  return ids;
}

}  // namespace

// Needs at least one row: the first becomes the card and the others the list under it. The ids and
// the title of the later rows are kept for update to compare with.
AgendaList::AgendaList(const std::vector<ScheduleRow>& rows, AnswerEvent onAnswer, OpenEvent onOpen,
                       std::vector<RosterRow> rosterRows, core::DateTime now, QWidget* parent)
    : QWidget(parent), m_onAnswer(std::move(onAnswer)), m_onOpen(std::move(onOpen)), m_now(now) {
  setObjectName(QStringLiteral("agenda_list"));
  // The next event's card and the later rows scroll as one page.
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(ui::makeVerticalScrollArea(page));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_nextUp = new NextUpAgendaCard(nextUpOptions(rows.front(), m_onAnswer, m_onOpen, std::move(rosterRows), now));
  column->addWidget(m_nextUp);
  // A single event has no later rows, so the section header and the list are not made.
  if (rows.size() == 1) {
    column->addStretch(1);
    return;
  }
  const std::vector<ScheduleRow> later(rows.begin() + 1, rows.end());
  m_laterIds = eventIds(later);
  m_laterTitle = agendaSectionTitle(later, now);
  m_header = new ui::PavSectionHeader(m_laterTitle, {.padding = QMargins(20, 22, 20, 8)});
  m_header->setObjectName(QStringLiteral("agenda_section_header"));
  column->addWidget(m_header);
  m_delegate = new CompactEventRowDelegate(true, now);
  m_list = compactList(later, m_delegate, m_onOpen, "agenda_rows");
  new FullHeightList(m_list);
  column->addWidget(m_list);
  column->addStretch(1);
}

// All checks come before the first change, so false means that nothing was touched. The first
// event, the later ids in their order, the section title and the local date must all be the same.
// The delegate got its time at construction and is not given a new one here, so passing from 23:50
// to 00:10 calls for a new list.
bool AgendaList::update(const std::vector<ScheduleRow>& rows, std::vector<RosterRow> rosterRows, core::DateTime now) {
  if (rows.empty() || rows.front().event.id != m_nextUp->event().id || now.localDate() != m_now.localDate())
    return false;
  const std::vector<ScheduleRow> later(rows.begin() + 1, rows.end());
  if (eventIds(later) != m_laterIds || (!later.empty() && agendaSectionTitle(later, now) != m_laterTitle)) return false;
  m_nextUp->setOptions(nextUpOptions(rows.front(), m_onAnswer, m_onOpen, std::move(rosterRows), now));
  // There is no list when the agenda was built with a single event; the id check above has then
  // made sure that later is empty too.
  if (m_list) dynamic_cast<ScheduleRowModel&>(*m_list->model()).setRecords(later);
  return true;
}

// Builds either the empty card or the list and has no way to switch between them, so a first past
// event needs a new widget.
PastEventsList::PastEventsList(const std::vector<ScheduleRow>& rows, OpenEvent onOpen, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("past_events_list"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (rows.empty()) {
    m_empty = new ui::EmptyStateCard(QStringLiteral("No past events yet."),
                                     QStringLiteral("Games and practices move here once they are done."));
    column->addWidget(m_empty);
    return;
  }
  m_list = compactList(rows, new CompactEventRowDelegate(false, {}), std::move(onOpen), "past_rows");
  column->addWidget(m_list);
}

// The staff flag picks both the sentence and the buttons. Without it the two handlers go unused,
// as a member can only wait for the manager.
EmptySchedule::EmptySchedule(bool staff, std::function<void()> onCreate, std::function<void()> onImport,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("empty_schedule"));
  std::vector<QWidget*> actions;
  if (staff) {
    actions = {new ui::PavButton(QStringLiteral("Add an event"), std::move(onCreate),
                                 {.key = QStringLiteral("add_first_event"), .icon = QStringLiteral("add")}),
               new ui::PavButton(QStringLiteral("Import games"), std::move(onImport),
                                 {.key = QStringLiteral("import_first_games"),
                                  .icon = QStringLiteral("upload"),
                                  .tier = ui::PavPillTier::outlined})};
  }
  m_card =
      new ui::EmptyStateCard(QStringLiteral("Nothing on the schedule yet."),
                             staff ? QStringLiteral("Add the first game or practice and everyone gets asked to RSVP.")
                                   : QStringLiteral("Your manager has not posted anything for this season."),
                             {.actions = std::move(actions)});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_card);
}

// The header is a widget of its own above the list, so its side margins have to repeat the rows'
// padding for the columns to line up.
UpcomingEventsTable::UpcomingEventsTable(const std::vector<ScheduleRow>& rows, AnswerEvent onAnswer, OpenEvent onOpen,
                                         core::DateTime now, QWidget* parent)
    : QWidget(parent), m_onAnswer(std::move(onAnswer)), m_delegate(new UpcomingTableRowDelegate(now)) {
  setObjectName(QStringLiteral("upcoming_events_table"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The columns follow the table's width (resizeEvent); until it has one
  // they share it.
  m_header =
      new ui::SortableHeaderRow({"Date", "Event", "Location", "Availability", "Your RSVP"},
                                std::vector<std::optional<double>>(5), {.rightAligned = {4}, .gap = kUpcomingTableGap});
  m_header->setContentsMargins(kTableSidePadding, 0, kTableSidePadding, 0);
  column->addWidget(m_header);
  ScheduleRowModel* model = newScheduleRowModel();
  model->setRecords(rows);
  m_list = new ui::PavListView(model, m_delegate);
  m_list->setObjectName(QStringLiteral("upcoming_rows"));
  // Mouse and tooltip events arrive at the viewport and key presses at the list itself, so the
  // filter has to be on both.
  m_list->viewport()->installEventFilter(this);
  m_list->installEventFilter(this);
  QObject::connect(m_list, &ui::PavListView::rowActivated, m_list, [model, onOpen](int row) {
    if (onOpen) onOpen(model->record(row).event);
  });
  // The delegate asks back for each pill's colour, which lets a running fade replace the plain
  // answer colour without the delegate knowing of fades.
  m_delegate->setPillFill([this](const ScheduleRow& row, const QColor& to) { return pillFill(row, to); });
  // Another row, or leaving the table, puts the keyboard's answer down.
  QObject::connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, m_list, [this] {
    m_delegate->setKeyAnswer(std::nullopt);
    m_list->viewport()->update();
  });
  column->addWidget(m_list, 1);
}

// Mouse and keyboard both end here. A row outside the model or a missing handler is ignored, and
// the row itself is not changed.
void UpcomingEventsTable::answerRow(int row, RsvpStatus answer) {
  auto* model = static_cast<ScheduleRowModel*>(m_list->listModel());
  if (m_onAnswer && row >= 0 && row < model->rowCount()) m_onAnswer(model->record(row).event, answer);
}

// Compares old and new rows by event id before the model is overwritten, and starts a fade for
// each pill whose answer changed. Going from one answer to another eases; a new event, an
// unchanged answer, and a first or withdrawn answer do not.
void UpcomingEventsTable::setRows(const std::vector<ScheduleRow>& rows, core::DateTime now) {
  auto* model = static_cast<ScheduleRowModel*>(m_list->listModel());
  std::map<QString, const ScheduleRow*> before;
  for (const ScheduleRow& row : model->records()) before[row.event.id.value_or(QString())] = &row;
  const core::AppTheme& theme = core::themeOf(m_list);
  for (const ScheduleRow& row : rows) {
    const QString id = row.event.id.value_or(QString());
    const auto found = before.find(id);
    // Only a pill that stays a pill eases: an answer given for the first
    // time changes the row's buttons, not a colour.
    if (found == before.end() || !found->second->myStatus || !row.myStatus || found->second->myStatus == row.myStatus)
      continue;
    // The colour now on screen has to be read before the fade is restarted. If an earlier fade is
    // at 0.4, this is the blend at 0.4, so a quick second change goes on from there without a
    // jump.
    const QColor shown =
        pillFill(*found->second, theme.pav.attendanceColor(int(answerAvailability(*found->second->myStatus))));
    AnswerFade& fade = m_fades[id];
    // A new entry has no level yet and must get one here, since pillFill and answerFade use the
    // entry as soon as it is in the map.
    if (!fade.level) fade.level = new core::ui::EasedLevel(m_list->viewport(), 1);
    fade.from = shown;
    fade.level->start(0, 1);
  }
  // The delegate gets the time before the rows, so that the new rows are not drawn against the old
  // one.
  m_delegate->setNow(now);
  model->setRecords(rows);
  m_list->viewport()->update();
}

// Null means that this event's pill has not eased so far. A finished fade stays in the map and is
// still returned.
const core::ui::EasedLevel* UpcomingEventsTable::answerFade(const QString& eventId) const {
  const auto found = m_fades.find(eventId);
  return found == m_fades.end() ? nullptr : found->second.level;
}

// The level runs from 0, the old colour, to 1, the answer's own: at 0.25 the pill is a quarter of
// the way. Without a fade, or once it is over, the answer colour is returned as it is.
QColor UpcomingEventsTable::pillFill(const ScheduleRow& row, const QColor& answerColour) const {
  const auto found = m_fades.find(row.event.id.value_or(QString()));
  if (found == m_fades.end() || found->second.level->level() >= 1) return answerColour;
  return core::lerpColor(found->second.from, answerColour, found->second.level->level());
}

// The position is in the viewport's coordinates. The index is written even when no answer is hit,
// and the tooltip code relies on that to find the row's cut text.
std::optional<RsvpPart> UpcomingEventsTable::answerUnder(const QPoint& position, QModelIndex* index) const {
  *index = m_list->indexAt(position);
  if (!index->isValid()) return std::nullopt;
  return m_delegate->answerAt(core::themeOf(m_list), *index, m_list->visualRect(*index), QPointF(position));
}

// Returns true when the key is used up; otherwise the list handles it as usual. The chosen place
// is held by the delegate as a pair of row and position. With three answers, Right first picks 0,
// then 1, then 2 and stays there, while Left first picks 2; neither wraps round.
bool UpcomingEventsTable::answerKey(const QKeyEvent& key) {
  const QModelIndex current = m_list->currentIndex();
  if (!current.isValid()) return false;
  const std::vector<RsvpPart> answers =
      m_delegate->answersOf(core::themeOf(m_list), current, m_list->visualRect(current));
  if (answers.empty()) return false;
  const int count = int(answers.size());
  const std::optional<std::pair<int, int>> stepped = m_delegate->keyAnswer();
  // A place stored for another row counts as none. It is also cut to the answers there are now: a
  // stored 2 becomes 0 when one answer is left.
  const std::optional<int> place =
      stepped && stepped->first == current.row() ? std::optional(std::min(stepped->second, count - 1)) : std::nullopt;
  switch (key.key()) {
    case Qt::Key_Right:
      m_delegate->setKeyAnswer(std::pair(current.row(), place ? std::min(*place + 1, count - 1) : 0));
      break;
    case Qt::Key_Left:
      m_delegate->setKeyAnswer(std::pair(current.row(), place ? std::max(*place - 1, 0) : count - 1));
      break;
    case Qt::Key_Space:
      // Before an arrow key has picked an answer, Space is left to the list.
      if (!place) return false;
      answerRow(current.row(), answers[size_t(*place)].answer);
      return true;
    default: return false;
  }
  m_list->viewport()->update(m_list->visualRect(current));
  return true;
}

// The column widths are worked out from the space inside the side padding: a table 1000 wide
// shares out 960.
void UpcomingEventsTable::resizeEvent(QResizeEvent* event) {
  const std::array<double, 5> columns =
      upcomingTableColumns(core::themeOf(this), double(width() - 2 * kTableSidePadding));
  std::vector<std::optional<double>> widths(columns.begin(), columns.end());
  // The Event column is left without a set width, so it takes up what the others leave.
  widths[1] = std::nullopt;
  m_header->cellLayout()->setWidths(std::move(widths));
  // Location and Availability can be given no width at all, and their titles are then hidden with
  // them.
  for (int column : {2, 3}) m_header->cell(column)->setVisible(columns[size_t(column)] > 0);
  QWidget::resizeEvent(event);
}

// Sorts the events of the list and its viewport: true keeps an event from the list, and what is
// not claimed goes on to the base class.
bool UpcomingEventsTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex index;
    const std::optional<RsvpPart> answer = answerUnder(help->pos(), &index);
    // An answer's own text comes first, then text that was cut short at that point of the row.
    // Outside the rows the tip is empty, which hides one still showing.
    const QString tip = answer            ? answer->text
                        : index.isValid() ? m_delegate->cutTextAt(core::themeOf(m_list), index,
                                                                  m_list->visualRect(index), QPointF(help->pos()))
                                          : QString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, m_list->viewport());
    }
    return true;
  }
  if (watched == m_list && event->type() == QEvent::KeyPress && answerKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  // A press on an answer is the answer's, not the row's: the row does not open.
  if (watched == m_list->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QModelIndex index;
    const std::optional<RsvpPart> part = answerUnder(mouse->position().toPoint(), &index);
    const std::optional<RsvpStatus> answer = part ? std::optional(part->answer) : std::nullopt;
    if (event->type() == QEvent::MouseButtonPress) {
      // A press elsewhere clears what was remembered, so its release passes through and the row
      // can open.
      m_pressed = answer ? std::optional(std::pair(index.row(), *answer)) : std::nullopt;
      if (answer) return true;
    } else if (m_pressed) {
      // The answer is given only if the release falls on the same answer of the same row, so
      // sliding off before letting go cancels it. The release is used up either way, because the
      // list did not see the press. The memory is cleared before answerRow calls out to the
      // handler.
      const auto pressed = *m_pressed;
      m_pressed.reset();
      if (answer && pressed == std::pair(index.row(), *answer)) answerRow(index.row(), *answer);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv::schedule
