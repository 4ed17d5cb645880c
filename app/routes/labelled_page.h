#pragma once

#include <QStringList>
#include <QWidget>

#include "platform/router/route.h"

namespace qv::app {

// The page of a route whose screen is not built yet: the route's name and
// what the route hands its page (path parameters, then query parameters),
// with a back arrow when it was pushed over another page.
class LabelledPage : public QWidget {
  Q_OBJECT

 public:
  explicit LabelledPage(const platform::router::RouteState& state, QWidget* parent = nullptr);

  const QString& title() const { return m_title; }
  // "teamId: t1", one line per parameter.
  const QStringList& lines() const { return m_lines; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void goBack();

  QWidget* m_back;
  QString m_title;
  QStringList m_lines;
};

// A route's builder that shows a labelled page through buildPage.
platform::router::PageBuilder labelledPage(bool opaque = true);

}  // namespace qv::app
