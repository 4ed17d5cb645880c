#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/chat/views/list/message_row_layout.h"
#include "features/chat/views/thread/thread_view_config.h"
#include "platform/async/subscription.h"
#include "platform/state/container.h"

class QVariantAnimation;

namespace qv::core::ui {
class PavListView;
template <class Record>
class RecordListModel;
}  // namespace qv::core::ui

namespace qv::chat {

class ThreadViewState;
class MessageRowDelegate;

// The middle of a thread screen: the live messages, newest at the bottom,
// loaded 30 at a time as the reader scrolls up to the oldest, or, while an
// earlier message is viewed, the messages around it with the banner above.
// One painted list (no widget per message; only the attachments and lineup
// cards of rows on screen are widgets). New messages keep the reader where
// they are unless they were at the bottom; older pages keep the rows in
// view where they stood. A right click, a long press or a double click on a
// message opens its menu at the pointer.
class ThreadMessageList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 30;

  ThreadMessageList(ThreadViewState& state, QWidget* parent = nullptr);
  ~ThreadMessageList() override;

  // The screen's inputs of each render: the config, the inset, the view
  // above the messages (the coming-up strip) and the empty state's texts.
  void setInputs(ThreadViewConfig config, int inset, QWidget* header, QString emptyTitle, QString emptyBody);

  // What shows: "messages", "loading", "error", "empty", "earlier-loading",
  // "earlier-error", "earlier-missing", "earlier".
  QString shownState() const { return m_shown; }
  core::ui::PavListView* list() const { return m_list; }
  // The messages in list order, oldest first.
  std::vector<Message> shownMessages() const;
  int highlightedRow() const;
  // How far the earlier-message view's target tint has come in (0 to 1, over 400 ms).
  double highlightStrength() const;
  static constexpr int kHighlightFadeMs = 400;
  bool fetchingMore() const { return m_fetchingMore; }
  // The text of the empty or error card on show.
  QString cardTitle() const;
  QString cardBody() const;
  // Opens the menu of the message in the row, as a right click there would.
  QWidget* openMenuAt(int row, QPoint globalPosition);
  // A click at the point (viewport coordinates) on the row: links, mentions,
  // names and avatars, reply quotes, reactions, the seen-by row, previews.
  void clickAt(int row, QPoint viewportPosition);
  // What a click there would do (none where nothing opens).
  RowHit hitAt(int row, QPoint viewportPosition) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow();
  void followEarlier(const QString& messageId);
  void showLive();
  void showCard(const QString& state, const QString& title, const QString& body);
  void showSpinner(const QString& state);
  void setRows(std::vector<Message> newestFirst, std::optional<QString> highlighted, bool live);
  void maybeLoadMore();
  void updateOverlays();
  void scheduleOverlays();
  void placeBody(QWidget* body);
  bool atBottom() const;

  ThreadViewState& m_state;
  platform::state::Container& m_container;
  ThreadViewConfig m_config;
  int m_inset = 16;
  QPointer<QWidget> m_header;
  QString m_emptyTitle;
  QString m_emptyBody;

  // The live query, grown a page at a time.
  int m_limit = kPageSize;
  platform::async::Subscription m_live;
  std::vector<Message> m_liveMessages;  // newest first, blocked senders kept
  std::optional<QString> m_newestShown;
  bool m_loaded = false;
  bool m_hasMore = false;
  bool m_fetchingMore = false;
  std::optional<QString> m_liveError;
  std::optional<QString> m_viewing;
  std::shared_ptr<void> m_earlier;

  QString m_shown;
  QWidget* m_headerSlot;
  QWidget* m_moreSpinner;
  QWidget* m_banner;
  QWidget* m_bodySlot;
  QWidget* m_card = nullptr;
  core::ui::RecordListModel<Message>* m_model;
  MessageRowDelegate* m_delegate;
  core::ui::PavListView* m_list;
  QVariantAnimation* m_highlightFade;
  std::map<QString, QPointer<QWidget>> m_overlays;
  QTimer m_overlayTimer;
  QTimer m_longPress;
  QPoint m_pressAt;
  bool m_menuOpenedByPress = false;
};

}  // namespace qv::chat
