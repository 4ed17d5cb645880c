#pragma once

#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {
class PavIconButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// A settings page of its own route: a top bar with the back arrow and the
// title over the body. The arrow goes back when there is a page to go back
// to and does nothing otherwise.
class TitledPage : public QWidget {
 public:
  // `titleStyle`: the title's style; by default the theme's title-medium.
  TitledPage(QString title, QWidget* body, core::ui::ThemeTextStyle titleStyle = {}, QWidget* parent = nullptr);

  core::ui::PavIconButton* backButton() const { return m_back; }
  core::ui::ThemedText* title() const { return m_title; }
  QWidget* body() const { return m_body; }

  static constexpr int kBarHeight = 56;

 private:
  void goBack();

  core::ui::PavIconButton* m_back;
  core::ui::ThemedText* m_title;
  QWidget* m_body;
};

}  // namespace qv::accounts
