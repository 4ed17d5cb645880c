#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <vector>

class QAbstractItemView;
class QVariantAnimation;

namespace qv::core::ui {

// The hover and press band of a list's rows, each moving linearly to its
// target over 120 ms as a PavHoverRow's does; only rows whose band shows
// or fades are tracked.
class RowFeedback : public QObject {
 public:
  explicit RowFeedback(QAbstractItemView* view);

  void setTarget(const QModelIndex& index, double opacity);
  double opacity(const QModelIndex& index) const;

 private:
  struct Band {
    QPersistentModelIndex index;
    double opacity = 0;
    QVariantAnimation* animation = nullptr;
  };
  Band* find(const QModelIndex& index);
  void step(QVariantAnimation* animation, double opacity);
  void finish(QVariantAnimation* animation);
  void dropRemovedRows();

  QAbstractItemView* m_view;
  std::vector<Band> m_bands;
};

}  // namespace qv::core::ui
