// A team thread of 10,000 messages on the thread's message list: opening it
// to the first painted frame, paging 30 older messages in at the top, and a
// frame of scrolling. The resident memory after opening and after 20 pages
// is reported as counters: the list holds the pages it loaded, never the
// whole thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "core/backend/backend_app.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "core/ui/lists/pav_list_view.h"
#include "features/chat/views/list/thread_message_list.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "features/teams/views/previews/preview_backend.h"
#include "platform/docdb/timestamp.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace {

namespace docdb = qv::platform::docdb;
using qv::chat::MessageThread;
using qv::chat::ThreadMessageList;
using qv::chat::ThreadViewState;

constexpr int kMessages = 10'000;

// Takes the number between "VmRSS:" and its unit and turns kilobytes into megabytes: a line of
// 204800 kB gives 200. Where the file cannot be opened or holds no such line the result is 0, so a
// counter of 0 means not measured.
double residentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  }
  return 0;
}

// Builds the team, its one admin and the messages, seven minutes apart from 60 days ago. The last
// one, at 7 * 9,999 minutes, lies about 48.6 days after the start, so no message is dated in the
// future.
qv::teams::previews::Documents threadDocuments(const QString& uid) {
  const auto start = std::chrono::system_clock::now() - std::chrono::hours(24 * 60);
  qv::teams::previews::Documents documents;
  documents.push_back({"teams/t1", {{"name", "Otters"}, {"createdBy", uid}}});
  documents.push_back({"teams/t1/members/" + uid, {{"role", "admin"}, {"displayName", "Ada"}}});
  const QStringList words{"practice", "moved", "to", "the", "north", "field", "bring", "cones", "and", "bibs"};
  for (int i = 0; i < kMessages; ++i) {
    QString text;
    // One to 17 words, starting at a different word each time, so that row heights vary: message 3
    // reads "the north field bring".
    for (int w = 0; w <= i % 17; ++w) text += words[(i + w) % words.size()] + QLatin1Char(' ');
    if (i % 50 == 0) text += QStringLiteral("https://example.com/page%1").arg(i);
    const bool mine = i % 3 == 0;
    // The number is padded to five digits, as in m00042, so ids sort as text in the order of the
    // messages.
    documents.push_back({QStringLiteral("teams/t1/messages/m%1").arg(i, 5, 10, QLatin1Char('0')),
                         {{"senderUid", mine ? uid : QStringLiteral("u%1").arg(i % 7)},
                          {"senderName", mine ? QStringLiteral("Ada") : QStringLiteral("Player %1").arg(i % 7)},
                          {"text", text.trimmed()},
                          {"createdAt", docdb::Timestamp::fromTimePoint(start + std::chrono::minutes(7 * i))}}});
  }
  return documents;
}

// A host under the theme and the container with one thread list in it.
struct Thread {
  explicit Thread(qv::platform::state::Container& container) {
    qv::platform::state::provideContainer(&host, container);
    auto* scope = new qv::core::ThemeScope(qv::core::lightTheme(), &host);
    (new QVBoxLayout(&host))->addWidget(scope);
    page = new QWidget(scope);
    (new QVBoxLayout(scope))->addWidget(page);
    // A fixed size keeps the laid-out area the same in every run. The host has to be shown,
    // because repaint() does nothing on a hidden widget.
    host.resize(900, 900);
    host.show();
    state = new ThreadViewState(page, MessageThread::ofTeam("t1"));
    list = new ThreadMessageList(*state, page);
    (new QVBoxLayout(page))->addWidget(list);
    list->setInputs({.thread = MessageThread::ofTeam("t1")}, 0, nullptr, QStringLiteral("No messages yet"), {});
  }
  // Runs the event loop until at least `count` rows are shown, and returns at once if they already
  // are. After 20 seconds it aborts the process with the list's state, so a stalled load ends the
  // run instead of hanging it.
  void waitForRows(size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (list->shownMessages().size() < count) {
      QApplication::processEvents();
      if (waited.elapsed() > 20000) {
        qFatal("rows %d of %d, state %s, fetching %d, bar %d/%d", int(list->shownMessages().size()), int(count),
               qPrintable(list->shownState()), int(list->fetchingMore()), list->list()->verticalScrollBar()->value(),
               list->list()->verticalScrollBar()->maximum());
      }
    }
  }
  // Owns the widget tree: destroying it deletes the page and the list, which the pointers below
  // only refer to.
  QWidget host;
  QWidget* page = nullptr;
  ThreadViewState* state = nullptr;
  ThreadMessageList* list = nullptr;
};

void openToFirstFrame(benchmark::State& state) {
  auto container = qv::teams::previews::trustedContainer();
  for (auto _ : state) {
    Thread thread(*container);
    thread.waitForRows(ThreadMessageList::kPageSize);
    // Paints synchronously, so the frame falls inside the measured time; update() would only queue
    // it.
    thread.list->list()->viewport()->repaint();
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rss_mb_open"] = residentMegabytes();
}
BENCHMARK(openToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each round scrolls to the top and waits for the next 30 to be laid out.
void pageOlderMessages(benchmark::State& state) {
  auto container = qv::teams::previews::trustedContainer();
  Thread thread(*container);
  // The first page is loaded before the loop, so the rounds time only the paging.
  thread.waitForRows(ThreadMessageList::kPageSize);
  size_t shown = thread.list->shownMessages().size();
  int pages = 0;
  for (auto _ : state) {
    thread.list->list()->verticalScrollBar()->setValue(0);
    // One row more than before is enough to end the wait: with 30 shown it waits for the 31st,
    // whatever the size of the page that brings it.
    thread.waitForRows(shown + 1);
    shown = thread.list->shownMessages().size();
    thread.list->list()->viewport()->repaint();
    if (++pages == 20) state.counters["rss_mb_20_pages"] = residentMegabytes();
  }
  state.counters["rows"] = double(shown);
}
// At 30 messages a page, 40 rounds load 1,200 of the 10,000. The count must stay above 20 for the
// memory counter to be set, and low enough that older messages never run out, since waitForRows
// would then abort.
BENCHMARK(pageOlderMessages)->Unit(benchmark::kMillisecond)->Iterations(40);

// One frame of scrolling through 300 loaded messages: move 120 pixels and paint.
void scrollFrame(benchmark::State& state) {
  auto container = qv::teams::previews::trustedContainer();
  Thread thread(*container);
  thread.waitForRows(ThreadMessageList::kPageSize);
  // Nine more pages on top of the first make the 300 rows.
  for (int page = 0; page < 9; ++page) {
    const size_t before = thread.list->shownMessages().size();
    thread.list->list()->verticalScrollBar()->setValue(0);
    thread.waitForRows(before + 1);
  }
  QScrollBar* bar = thread.list->list()->verticalScrollBar();
  int step = 120;
  for (auto _ : state) {
    // Turns round before either end: at 100 going up, 100 - 120 is below 1, so the step becomes
    // +120. Staying off 0 matters because reaching the top is what loads older messages.
    if (bar->value() + step > bar->maximum() || bar->value() + step < 1) step = -step;
    bar->setValue(bar->value() + step);
    thread.list->list()->viewport()->repaint();
    QApplication::processEvents();
  }
  state.counters["rows"] = double(thread.list->shownMessages().size());
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, which is when Qt picks its platform plugin. A value
  // already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  qv::teams::previews::signUpAndSeed(&threadDocuments);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Shuts the backend down while the application object still exists.
  qv::core::BackendApp::shutdownDefault();
  return 0;
}
