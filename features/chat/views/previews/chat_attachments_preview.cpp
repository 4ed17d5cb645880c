/*
 * Sets up a sample thread on the local backend to show photo, video and file attachments in their
 * different states. The constructor signs up a user, stores two drawn pictures, opens a container,
 * puts the uploads into chosen states, and then shows a one-route router whose page is the message
 * column. What an attachment shows comes from two places joined by id: the status on the message
 * and this device's entry in ChatAttachmentUploads. The preview's name selects the open sheet and
 * the dark theme.
 */
#include "features/chat/views/previews/chat_attachments_preview.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "core/backend/backend_app.h"
#include "core/ui/layout/page_background.h"
#include "core/ui/layout/themed_text.h"
#include "features/chat/state/chat_attachment_uploads.h"
#include "features/chat/views/attachments/attachment_source_sheet.h"
#include "features/chat/views/attachments/message_attachments_strip.h"
#include "features/teams/views/previews/preview_backend.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace qv::chat {

namespace {

namespace router = platform::router;

// A picture of the given colours with a few shapes, stored as a JPEG in the
// file store; its address there.
QString storedPicture(QColor top, QColor bottom, QColor shapes) {
  QImage image(960, 720, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, image.height());
  sky.setColorAt(0, top);
  sky.setColorAt(1, bottom);
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shapes);
  painter.drawEllipse(QPointF(700, 200), 90, 90);
  painter.drawRect(0, 540, 960, 180);
  // The painter has to let go of the image before it is encoded.
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  image.save(&buffer, "JPEG", 85);
  // Goes through the default app's backend, so the address returned is one that its own file
  // server hands out.
  backend::BackendServices& services = core::BackendApp::defaultApp().backend().services();
  return services.fileServer.downloadUrl(services.files.store(jpeg, QStringLiteral("image/jpeg"))).toString();
}

// The id ties the attachment to an entry in the uploads notifier, so it must match the one
// registered in the preview's constructor.
MessageAttachment attachment(const char* id, AttachmentType type, AttachmentStatus status) {
  return MessageAttachment{.id = QString::fromLatin1(id), .type = type, .status = status};
}

// One message of the column: who sent it, its text, its attachments.
QWidget* bubble(const QString& sender, const QString& text, const QList<MessageAttachment>& attachments, bool mine) {
  auto* message = new QWidget;
  auto* column = new QVBoxLayout(message);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  const Qt::Alignment side = mine ? Qt::AlignRight : Qt::AlignLeft;
  column->addWidget(
      new core::ui::ThemedText(
          sender, [](const core::AppTheme& theme) { return theme.text.labelLarge.withColor(theme.scheme.onSurface); }),
      0, side);
  if (!text.isEmpty()) {
    column->addWidget(
        new core::ui::ThemedText(
            text, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurface); }),
        0, side);
  }
  // Added without an alignment, unlike the labels, so the strip gets the full width and is told
  // the side through mine.
  column->addWidget(new MessageAttachmentsStrip(attachments, mine));
  return message;
}

class ThreadColumn : public QWidget {
 public:
  ThreadColumn(const QString& photo, const QString& thumbnail, bool asking) {
    core::ui::paintThemeBackground(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(22);

    MessageAttachment team = attachment("photo", AttachmentType::image, AttachmentStatus::ready);
    team.url = photo;
    MessageAttachment clip = attachment("clip", AttachmentType::video, AttachmentStatus::ready);
    clip.url = photo;
    clip.thumbnailUrl = thumbnail;
    column->addWidget(bubble("Theo Park", "Saturday's win, and the last goal", {team, clip}, false));

    MessageAttachment rota = attachment("rota", AttachmentType::file, AttachmentStatus::ready);
    rota.url = photo;
    rota.fileName = QStringLiteral("Spring rota and field directions.pdf");
    rota.sizeBytes = 3'500'000;
    MessageAttachment waiver = attachment("waiver", AttachmentType::file, AttachmentStatus::uploading);
    waiver.fileName = QStringLiteral("Waiver.docx");
    // Carries the same status as the waiver; the two differ only in the uploads notifier, where
    // this one is marked failed and the waiver is merely registered.
    MessageAttachment scores = attachment("scores", AttachmentType::file, AttachmentStatus::uploading);
    scores.fileName = QStringLiteral("Scores.xlsx");
    column->addWidget(bubble("Ada Lovelace", "Rota for the spring", {rota, waiver, scores}, true));

    // Three cases without text: an upload 40% done, a video being processed with no local upload
    // registered, and a video whose upload failed.
    column->addWidget(bubble("Ada Lovelace", QString(),
                             {attachment("sending", AttachmentType::image, AttachmentStatus::uploading),
                              attachment("encoding", AttachmentType::video, AttachmentStatus::processing),
                              attachment("lost", AttachmentType::video, AttachmentStatus::uploading)},
                             true));
    column->addStretch(1);
    if (asking) {
      // Waits for the event loop, because this constructor runs inside the route builder, before
      // the column has been put into a page the sheet could open over. With this as the context,
      // the call is dropped if the column is gone by then.
      QTimer::singleShot(0, this, [this] {
        platform::async::spawn(
            [](QWidget* context) -> platform::async::Task<> {
              platform::async::Task<std::optional<AttachmentChoice>> asking = showAttachmentSourceSheet(context);
              // The choice is discarded; the sheet is only there to be looked at.
              co_await asking;
            }(this),
            QStringLiteral("preview sheet"));
      });
    }
  }
};

// The names that knows() accepts. The constructor does not consult this list but reads the prefix
// and suffix of the name, so a new entry must fit that pattern or be handled there.
const QStringList kNames{"chat-attachments", "chat-attachments-dark", "chat-attachment-sheet",
                         "chat-attachment-sheet-dark"};

}  // namespace

bool ChatAttachmentsPreview::knows(const QString& name) { return kNames.contains(name); }

QString ChatAttachmentsPreview::names() { return kNames.join(QStringLiteral(", ")); }

ChatAttachmentsPreview::ChatAttachmentsPreview(const QString& name, QWidget* parent) : QWidget(parent) {
  // The seed is built by a callback because the uid in the document path is known only after
  // signing up.
  teams::previews::signUpAndSeed([](const QString& uid) {
    return teams::previews::Documents{{"users/" + uid, {{"displayName", "Ada Lovelace"}}}};
  });
  const QString photo = storedPicture(QColor(0x4A, 0x90, 0xC8), QColor(0xB8, 0xD8, 0xE8), QColor(0x2E, 0x7D, 0x32));
  const QString thumbnail = storedPicture(QColor(0x1B, 0x26, 0x38), QColor(0x5C, 0x6B, 0x7F), QColor(0xF2, 0xC1, 0x4E));
  m_container = teams::previews::trustedContainer();

  // This device's uploads: a photo 40% up, a file just registered, a
  // video and a file whose last run failed.
  const std::shared_ptr<ChatAttachmentUploads> uploads = m_container->read(chatAttachmentUploadsProvider.notifier());
  // An upload that finishes at once without doing anything; the states shown are set by hand
  // below.
  const ChatAttachmentUploads::Upload none = []() -> platform::async::Task<> { co_return; };
  // Registered before the calls below, which address the uploads by these ids. The waiver gets
  // nothing further and so stays just registered.
  for (const char* id : {"sending", "waiver", "lost", "scores"}) uploads->registerUpload(id, none);
  uploads->progress("sending", 4, 10);
  uploads->markFailed("lost");
  uploads->markFailed("scores");

  router::RouterConfig config;
  // "chat-attachments-dark" does not match, since its "s" comes where the prefix has "-sheet".
  const bool asking = name.startsWith(QLatin1String("chat-attachment-sheet"));
  config.routes = {
      {.path = "/thread", .name = "thread", .builder = [photo, thumbnail, asking](const router::RouteState&) {
         return router::Page{.widget = std::make_unique<ThreadColumn>(photo, thumbnail, asking)};
       }}};
  config.initialLocation = QStringLiteral("/thread");
  m_router = std::make_unique<router::Router>(std::move(config));
  teams::previews::showRouted(*this, *m_container, *m_router, name.endsWith(QLatin1String("-dark")));
}

// Both members are still alive in the destructor's body, so tearDown() works on them before their
// own destructors run.
ChatAttachmentsPreview::~ChatAttachmentsPreview() { teams::previews::tearDown(*this, m_router, m_container); }

}  // namespace qv::chat
