#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qv::importing {

// The page of an import screen: a top bar with the title (and a close
// button when given a close action), over a body built for the width the
// body actually has: wide from 840 logical pixels. The body is built again
// when that flag flips and when the screen asks.
class ImportScaffold : public QWidget {
 public:
  using BodyBuilder = std::function<QWidget*(bool wide)>;
  ImportScaffold(QString title, std::function<void()> close, BodyBuilder body, QWidget* parent = nullptr);

  bool isWide() const { return m_wide; }
  QWidget* body() const { return m_body; }
  // The body built again for the current width.
  void rebuildBody();

  static constexpr int kWideMinWidth = 840;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  BodyBuilder m_builder;
  QVBoxLayout* m_bodyLayout;
  QWidget* m_body = nullptr;
  bool m_wide = false;
};

}  // namespace qv::importing
