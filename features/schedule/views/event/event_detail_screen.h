#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "features/schedule/models/team_event.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class ThemedText;
template <class T>
class AsyncValueView;
}  // namespace qv::core::ui

namespace qv::schedule {

// Details = 0, Lines = 1.
enum class EventDetailTab { details, lines };

// The tab an event opens on: Lines for "lines", but never for a practice,
// which has no tabs.
EventDetailTab initialEventTab(const std::optional<QString>& tabParameter);
bool hasEventTabs(const TeamEvent& event);

// One event: its type as the title, when and where, and the Details (RSVP
// panel) and Lines (lineup) tabs; a practice shows Details only.
class EventDetailScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  EventDetailScreen(QString teamId, QString seasonId, QString eventId, std::optional<QString> tab,
                    QWidget* parent = nullptr);

  EventDetailTab tab() const { return m_tab; }
  void selectTab(EventDetailTab tab);
  core::ui::ThemedText* title() const { return m_title; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content(const std::optional<TeamEvent>& event);
  // The header's and the lineup's side margins and the title's size for
  // the window's width, changed in place (the panels follow it themselves).
  void followWidth();

  QString m_teamId;
  QString m_seasonId;
  QString m_eventId;
  EventDetailTab m_tab;
  core::ui::ThemedText* m_title;
  core::ui::AsyncValueView<std::optional<TeamEvent>>* m_view;
  QPointer<QWidget> m_header;
  QPointer<QWidget> m_lines;
  QPointer<core::ui::ThemedText> m_eventTitle;
  std::optional<bool> m_wide;  // the width class the content stands in
};

// "/teams/:teamId/seasons/:seasonId/events/:eventId", optional "tab".
platform::router::PageBuilder eventDetailPage();

}  // namespace qv::schedule
