/*
 * Builds a centred column with a heading, the failed location, an optional detail and a button
 * that sends the router to "/". The page stack view uses it both for error entries, through
 * forEntry(), and directly when a page's builder throws.
 */
#include "platform/router/error_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/router/router.h"

namespace qv::platform::router {
namespace {

QLabel* plainLabel(const QString& text, QWidget* parent) {
  // Plain text: the location is outside input and must not be read as markup.
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

ErrorPage::ErrorPage(Router& router, const QString& location, const QString& title, const QString& detail,
                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("router_error_page"));
  // The page stack treats an error page as opaque and hides the pages below, so it paints its own
  // background.
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* heading = plainLabel(title, this);
  heading->setObjectName(QStringLiteral("router_error_title"));
  layout->addWidget(heading);
  auto* where = plainLabel(location, this);
  where->setObjectName(QStringLiteral("router_error_location"));
  layout->addWidget(where);
  if (!detail.isEmpty()) layout->addWidget(plainLabel(detail, this));
  auto* home = new QPushButton(tr("Go home"), this);
  home->setObjectName(QStringLiteral("router_error_home_button"));
  // The router is the connection's context object: if it is destroyed first, Qt drops the
  // connection and the captured reference is not used.
  connect(home, &QPushButton::clicked, &router, [&router] { router.go(QStringLiteral("/")); });
  layout->addWidget(home, 0, Qt::AlignHCenter);
  layout->addStretch();
}

ErrorPage* ErrorPage::forEntry(Router& router, const PageEntry& entry) {
  // Only a redirect loop has its own heading; other codes read as "Page not found", with the
  // entry's message as detail.
  const QString title =
      entry.errorCode == RouterErrorCode::redirectLoop ? tr("Too many redirects") : tr("Page not found");
  // Created without a parent, so the caller must take ownership; PageStackView::build() does so
  // with setParent().
  return new ErrorPage(router, entry.state.location, title, entry.errorMessage);
}

}  // namespace qv::platform::router
