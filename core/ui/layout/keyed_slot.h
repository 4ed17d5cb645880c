#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qv::core::ui {

// A place in a view whose content is built again only when what it shows
// changes: new data with the same key leaves the content as it is, with its
// focus and hover. Without content the slot is hidden and takes no room.
class KeyedSlot : public QWidget {
 public:
  explicit KeyedSlot(QWidget* parent = nullptr);

  // Builds the content when `key` differs from the last one; `build` may
  // give null for nothing. The content replaced goes by discardWidget,
  // since it may be under the tap that changed it; when it held the focus,
  // the new content's first control takes it.
  void set(const QString& key, const std::function<QWidget*()>& build);
  QWidget* content() const { return m_content; }

 protected:
  bool event(QEvent* event) override;

 private:
  // Shown with content, hidden without; a slot not yet in a parent waits
  // for one, since showing it would open a window of its own.
  void showIfContent();

  QString m_key;
  bool m_built = false;
  QWidget* m_content = nullptr;
};

}  // namespace qv::core::ui
