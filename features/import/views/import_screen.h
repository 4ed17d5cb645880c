#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "features/import/state/import_file_choice.h"
#include "features/import/state/import_submitted.h"
#include "features/import/views/import_start_view.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::importing {

class ImportFileState;
struct ImportFigure;
class ImportPreview;
class ImportReadingView;
class ImportRowList;
class ImportScaffold;

// What an import screen says, fixed by its flow.
struct ImportScreenTexts {
  QString barTitle;  // "IMPORT PLAYERS"
  ImportStartTexts start;
  QString noRowsText;        // "That file had no player rows in it."
  QString note;              // under the preview's rows
  QString rowOne;            // "player"
  QString rowMany;           // "players"
  QString submitVerb;        // "Invite": "Invite 3 players"
  QString submittingLabel;   // "Importing…"
  std::optional<int> limit;  // the ready rows one submission may hold
  QString doneOne;           // "invite": "1 invite created"
  QString doneMany;          // "invites"
  QString doneSuffix;        // " created"
  // After the count of rows the server skipped ("2 players"), when it did.
  QString skippedSuffix;  // " not invited: already on the team or invited, or not usable."
  QString doneButton;     // "Done"
  std::optional<QString> doneBody;
  // In place of doneBody when the submission wrote nothing.
  std::optional<QString> noneDoneBody;
};

// An import screen whatever its flow: the scaffold, and in it the done view
// once the submission holds a count, else the reading of a picked file while
// it runs, the missing-column view, the start view, or the preview of the
// file's rows, kept in step with the file and
// the submission (fixes update the preview in place). The flow supplies its
// file, the rows' list, and the submission.
class ImportScreen : public platform::state::ConsumerWidget {
 public:
  ~ImportScreen() override;

  ImportScaffold* scaffold() const { return m_scaffold; }
  // While the preview shows.
  ImportPreview* preview() const { return m_preview; }
  ImportRowList* rows() const;
  // Whether a picked file is being read (its progress shows).
  bool isReadingFile() const { return m_reading.has_value(); }

 protected:
  // `close` puts a close button in the bar; `done` is the done view's button.
  ImportScreen(ImportScreenTexts texts, std::function<void()> close, std::function<void()> done,
               QWidget* parent = nullptr);

  virtual ImportFileState& file() = 0;
  // The list for the flow's rows in the layout, and the file's rows put in it.
  virtual ImportRowList* makeRows(bool wide) = 0;
  virtual void showRows() = 0;
  virtual void submit() = 0;
  // The rows a submission sends: the ready ones unless the flow says more.
  virtual int submitCount();
  // The figures of the done view, none unless the flow has some.
  virtual std::vector<ImportFigure> doneFigures(const ImportSubmitted& submitted) const;

  // The start view's subtitle, when it follows a value that loads.
  void setStartSubtitle(QString subtitle);
  // What the flow waits for before any of its views: while it loads a
  // spinner shows, when it failed the empty-state card.
  enum class Held { none, loading, failed };
  void setHeld(Held held);
  // The submission's state, from render; a new failure is reported with the
  // flow's sentence for it.
  void showSubmission(platform::state::AsyncValue<std::optional<ImportSubmitted>> submission,
                      const std::function<QString(const platform::state::AsyncError&)>& failureText);
  // A new body when the view or the file changed, else the preview in place.
  void refresh();

 private:
  enum class Shown { held, start, reading, missingColumns, preview, done };
  Shown shownNow();
  QWidget* buildBody(bool wide);
  QWidget* buildPreview(bool wide);
  void updatePreview();
  void showSummary();
  void chooseFile();
  void showReading(std::optional<ImportReading> reading);
  void downloadTemplate();
  QString rowsCounted(int count) const;

  ImportScreenTexts m_texts;
  std::function<void()> m_done;
  platform::state::AsyncValue<std::optional<ImportSubmitted>> m_submission;
  std::optional<platform::state::AsyncError> m_reported;
  ImportScaffold* m_scaffold;
  ImportPreview* m_preview = nullptr;
  std::optional<ImportReading> m_reading;
  ImportReadingView* m_readingView = nullptr;
  Shown m_shown = Shown::start;
  Held m_held = Held::none;
  QString m_bodyKey;
  bool m_fileChanged = false;
};

}  // namespace qv::importing
