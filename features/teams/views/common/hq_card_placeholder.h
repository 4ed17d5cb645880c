#pragma once

#include <QString>
#include <QWidget>

namespace qv::teams {

// What a Team HQ card shows with nothing to show: its muted title over its
// muted message, as tall as it needs.
class HqCardPlaceholder : public QWidget {
 public:
  HqCardPlaceholder(const QString& title, const QString& message, QWidget* parent = nullptr);
};

}  // namespace qv::teams
