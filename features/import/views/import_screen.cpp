/*
 * Decides which single body an import screen shows and replaces it when the state calls for
 * another. The submission, the hold and the reading are each stored by their own method, which
 * then calls refresh(). That picks the body through shownNow() and either updates a preview in
 * place or has the scaffold rebuild, which comes back into buildBody(). A chosen file travels from
 * chooseFile() through parsing to a store step, which marks the file as changed so that the next
 * refresh builds afresh.
 */
#include "features/import/views/import_screen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/errors/error_path.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "features/import/state/import_device_providers.h"
#include "features/import/state/import_pipeline.h"
#include "features/import/state/save_csv_file.h"
#include "features/import/views/import_done_view.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_reading_view.h"
#include "features/import/views/import_row_delegate.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_scaffold.h"
#include "features/import/views/missing_column_card.h"

namespace qv::importing {

namespace {

// Only a count of exactly 1 takes the singular; 0 takes the plural.
QString counted(int count, const QString& one, const QString& many) {
  return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

}  // namespace

ImportScreen::ImportScreen(ImportScreenTexts texts, std::function<void()> close, std::function<void()> done,
                           QWidget* parent)
    : ConsumerWidget(parent),
      m_texts(std::move(texts)),
      m_done(std::move(done)),
      m_submission(platform::state::AsyncValue<std::optional<ImportSubmitted>>::data(std::nullopt)) {
  // The builder runs on the scaffold's first resize or on a rebuild, not during this constructor,
  // so buildBody() is not entered before the object is complete.
  m_scaffold = new ImportScaffold(m_texts.barTitle, std::move(close), [this](bool wide) { return buildBody(wide); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scaffold);
}

// A large file's rows are many small blocks, which the allocator keeps for
// the process once they are freed; closing the import hands them back. Once
// the event loop turns, when the screen's widgets (and their copies of the
// rows) are gone too.
ImportScreen::~ImportScreen() {
#if defined(__GLIBC__)
  // The timer hangs on the application because this object is already going away. Without an
  // application there is no event loop to wait for, and the step is skipped.
  if (QCoreApplication::instance()) QTimer::singleShot(0, QCoreApplication::instance(), [] { malloc_trim(0); });
#endif
}

ImportRowList* ImportScreen::rows() const { return m_preview ? m_preview->rows() : nullptr; }

// Only stored here. The next refresh() finds the subtitle in its key and builds the body again.
void ImportScreen::setStartSubtitle(QString subtitle) { m_texts.start.subtitle = std::move(subtitle); }

void ImportScreen::showSubmission(platform::state::AsyncValue<std::optional<ImportSubmitted>> submission,
                                  const std::function<QString(const platform::state::AsyncError&)>& failureText) {
  m_submission = std::move(submission);
  // An error equal to the last one reported is not reported again, so the same failed submission
  // can be shown repeatedly with one report.
  if (const platform::state::AsyncError* error = m_submission.error(); error && m_reported != *error) {
    m_reported = *error;
    core::reportError(container(), this, error->exception, error->stackTrace, failureText(*error));
  }
  refresh();
}

void ImportScreen::setHeld(Held held) {
  if (held == m_held) return;
  m_held = held;
  refresh();
}

// The order is the priority: the first state that applies hides those after it. With 20 rows
// loaded and another file being read, the reading view shows; a file lacking columns gets its card
// even if it has no rows.
ImportScreen::Shown ImportScreen::shownNow() {
  if (m_held != Held::none) return Shown::held;
  // Two levels to check: the pointer is null when there is no value, and the optional is empty
  // while nothing has been submitted, as at the start.
  if (const std::optional<ImportSubmitted>* submitted = m_submission.value(); submitted && *submitted)
    return Shown::done;
  if (m_reading) return Shown::reading;
  if (!file().missingColumns().isEmpty()) return Shown::missingColumns;
  if (file().rowCount() == 0) return Shown::start;
  return Shown::preview;
}

void ImportScreen::refresh() {
  const Shown shown = shownNow();
  // Updating in place keeps the list with its scroll position and open editors. A changed file
  // can't go this way, because the preview takes the file name and the unknown columns only when
  // it is built.
  if (shown == Shown::preview && m_shown == Shown::preview && m_preview && !m_fileChanged) {
    updatePreview();
    return;
  }
  // What else a body shows that can change while it is up.
  const QString key = m_texts.start.subtitle + QLatin1Char('\n') + file().missingColumns().join(',') +
                      QLatin1Char('\n') + QString::number(int(m_held));
  // Loading and a failed load are both Shown::held; the last part of the key tells them apart, so
  // going from one to the other still rebuilds.
  if (shown == m_shown && key == m_bodyKey && !m_fileChanged && m_scaffold->body()) return;
  m_shown = shown;
  m_bodyKey = key;
  m_fileChanged = false;
  m_scaffold->rebuildBody();
}

QWidget* ImportScreen::buildBody(bool wide) {
  // Cleared first because the old body is about to be replaced. Other methods test these pointers
  // to learn whether their view is up.
  m_preview = nullptr;
  m_readingView = nullptr;
  // Asked again instead of using m_shown, since the scaffold also calls this when the width flips,
  // with no refresh() before it.
  switch (shownNow()) {
    case Shown::held:
      if (m_held == Held::loading) return new core::ui::PavSpinner;
      return new core::ui::EmptyStateCard(QStringLiteral("This didn't load."),
                                          QStringLiteral("Check your connection and try again."));
    case Shown::done: {
      const ImportSubmitted submitted = **m_submission.value();
      const std::function<void()> done = [this] {
        if (m_done) m_done();
      };
      std::optional<QString> skipped;
      if (submitted.skipped > 0 && !m_texts.skippedSuffix.isEmpty())
        skipped = rowsCounted(submitted.skipped) + m_texts.skippedSuffix;
      // Nothing written is no success: the tile says so and the body why.
      const bool none = submitted.count == 0 && m_texts.noneDoneBody;
      // When the texts have no noneDoneBody, a count of 0 is still presented as done.
      return new ImportDoneView(counted(submitted.count, m_texts.doneOne, m_texts.doneMany) + m_texts.doneSuffix,
                                m_texts.doneButton, done, none ? m_texts.noneDoneBody : m_texts.doneBody, skipped,
                                doneFigures(submitted),
                                none ? ImportDoneView::Outcome::nothingDone : ImportDoneView::Outcome::done);
    }
    case Shown::reading: return m_readingView = new ImportReadingView(*m_reading);
    case Shown::missingColumns:
      return missingColumnCard(file().missingColumns(), file().unknownColumns(), [this] { file().startOver(); });
    case Shown::start:
      return new ImportStartView(
          wide, m_texts.start, [this] { chooseFile(); }, [this] { downloadTemplate(); });
    case Shown::preview: return buildPreview(wide);
  }
  // The scaffold puts the result into its layout without a null check, so every path has to return
  // a widget.
  return new QWidget;
}

QWidget* ImportScreen::buildPreview(bool wide) {
  ImportRowList* list = makeRows(wide);
  const ImportRowDelegate* delegate = list->rowDelegate();
  m_preview = new ImportPreview(wide, file().fileName(), unknownColumnsText(file().unknownColumns()), m_texts.note,
                                delegate->columnWidths(), delegate->columnTitles(), list);
  // Needs m_preview, which is why it comes after the assignment above.
  showSummary();
  // The counts, the limit and the frame show at once; a long file's rows
  // are handed to the list on a later turn of the event loop (a timer, not
  // a posted call, which the same turn would run), so that the two costs
  // never hold the window together.
  QTimer::singleShot(0, m_preview, [this, preview = QPointer<ImportPreview>(m_preview)] {
    // Destroying the preview cancels the timer. The comparison covers a preview that has been
    // replaced but still waits for its deferred deletion.
    if (preview && preview == m_preview) showRows();
  });
  return m_preview;
}

int ImportScreen::submitCount() { return file().countWithStatus(ImportRowStatus::ready); }

std::vector<ImportFigure> ImportScreen::doneFigures(const ImportSubmitted&) const { return {}; }

QString ImportScreen::rowsCounted(int count) const { return counted(count, m_texts.rowOne, m_texts.rowMany); }

void ImportScreen::updatePreview() {
  showRows();
  showSummary();
}

void ImportScreen::showSummary() {
  // With 12 rows of which 10 are ready, the title counts 12 and the submit label 10, as long as
  // submitCount() gives the ready rows.
  const int ready = file().countWithStatus(ImportRowStatus::ready);
  const int sending = submitCount();
  const bool submitting = m_submission.isLoading();
  ImportPreviewSummary summary{
      .title = QStringLiteral("Review ") + rowsCounted(file().rowCount()),
      .readyCount = ready,
      .needsFixCount = file().countWithStatus(ImportRowStatus::needsFix),
      .submitLabel =
          submitting ? m_texts.submittingLabel : m_texts.submitVerb + QLatin1Char(' ') + rowsCounted(sending),
      .overLimitText = m_texts.limit ? importLimitText(sending, *m_texts.limit, m_texts.rowMany) : std::nullopt,
  };
  // Left empty while a submission runs or when there is nothing to send, so the summary carries no
  // action then.
  if (!submitting && sending > 0) summary.submit = [this] { submit(); };
  m_preview->setSummary(std::move(summary));
}

void ImportScreen::chooseFile() {
  const ImportFileParse parse = file().parser();
  ImportFileChoice choice{.panels = read(importFilePanelsProvider),
                          .errors = core::errorPathServices(container()),
                          .parse =
                              [this, parse](const PickedImportFile& picked) {
                                // Parsing and storing are separate steps. The flag goes up only
                                // when a result is stored, so a cancelled choice leaves the
                                // present body valid, and it goes up before store() so that a
                                // refresh during the store already sees it.
                                const std::function<bool()> store = parse(picked);
                                return std::function<bool()>([this, store] {
                                  m_fileChanged = true;
                                  return store();
                                });
                              },
                          .reading = [this](std::optional<ImportReading> reading) { showReading(std::move(reading)); },
                          .noRowsText = m_texts.noRowsText};
  platform::async::spawn(chooseImportFile(QPointer<QWidget>(this), std::move(choice)), QStringLiteral("import file"));
}

// A cancel goes back at once to what the screen showed before; the worker
// stops at its next step and its result is dropped.
void ImportScreen::showReading(std::optional<ImportReading> reading) {
  if (reading) {
    // The capture copies the original cancel before the member is overwritten, so stop() calls
    // that one and not this wrapper.
    reading->cancel = [this, stop = reading->cancel] {
      stop();
      m_reading.reset();
      refresh();
    };
  }
  m_reading = std::move(reading);
  // Further progress goes to the view already showing. Rebuilding for each report would keep
  // replacing the view under the user's pointer. An empty reading falls through to refresh(),
  // which shows whatever the file now calls for.
  if (m_reading && m_shown == Shown::reading && m_readingView) {
    m_readingView->follow(*m_reading);
    return;
  }
  refresh();
}

void ImportScreen::downloadTemplate() {
  platform::device::ShareService* share = read(importShareServiceProvider);
  platform::async::spawn(saveCsvFile(*share, m_texts.start.templateText, m_texts.start.templateName),
                         QStringLiteral("import template"));
}

}  // namespace qv::importing
