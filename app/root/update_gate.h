#pragma once

#include <QWidget>

namespace qv::app {

// Holds whatever the router shows (the splash and sign-in pages included),
// so that a required update can stand in for any page. No update is
// required yet: the pages show through as they are.
class UpdateGate : public QWidget {
  Q_OBJECT

 public:
  explicit UpdateGate(QWidget* routed, QWidget* parent = nullptr);
};

}  // namespace qv::app
