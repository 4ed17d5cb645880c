#pragma once

#include <QWidget>
#include <vector>

namespace qv::core::ui {

class RuledHeading;
class ThemedText;

// A settings group: a heading row (title in capitals, faint, with a rule
// line) with 4 pixels under it, then the children in order.
class PavSettingsGroup : public QWidget {
 public:
  PavSettingsGroup(QString title, std::vector<QWidget*> children, bool sidePadding = true, QWidget* parent = nullptr);

  RuledHeading* heading() const { return m_heading; }

 private:
  RuledHeading* m_heading;
};

// A titled group: the title in capitals (accent when highlighted, else
// faint), a 12-pixel gap, and the children.
class PavTitledGroup : public QWidget {
 public:
  PavTitledGroup(QString title, std::vector<QWidget*> children, bool highlighted = false, QWidget* parent = nullptr);

  ThemedText* title() const { return m_title; }

 private:
  ThemedText* m_title;
};

}  // namespace qv::core::ui
