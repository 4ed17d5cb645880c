#pragma once

#include <QWidget>
#include <functional>

namespace qv::core::ui {
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::app {

// Stands in for every page while an update is required: why, and "Update
// now", which opens the newest release's download. No other way out.
class ForcedUpdateScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ForcedUpdateScreen(std::function<void()> openDownload, QWidget* parent = nullptr);

  core::ui::PavButton* updateButton() const { return m_update; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyLayoutForWidth();

  QWidget* m_column;
  core::ui::ThemedText* m_headline;
  core::ui::PavButton* m_update;
};

}  // namespace qv::app
