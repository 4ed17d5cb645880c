#pragma once

#include <QWidget>

#include "platform/router/page_entry.h"

namespace qv::platform::router {

class Router;

// The router's own page for a location it cannot show: what went wrong and
// a way home.
class ErrorPage : public QWidget {
  Q_OBJECT

 public:
  ErrorPage(Router& router, const QString& location, const QString& title, const QString& detail,
            QWidget* parent = nullptr);
  // The page for an error entry of the stack.
  static ErrorPage* forEntry(Router& router, const PageEntry& entry);
};

}  // namespace qv::platform::router
