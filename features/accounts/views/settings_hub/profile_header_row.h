#pragma once

#include <functional>

#include "core/ui/base/pressable.h"

namespace qv::core::ui {
class ThemedIcon;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// The signed-in user at the top of the hub: avatar, name, e-mail, and a
// chevron when a tap opens something.
class ProfileHeaderRow : public core::ui::Pressable {
  Q_OBJECT

 public:
  ProfileHeaderRow(const QString& name, const QString& subtitle, const QString& photoUrl, std::function<void()> onTap,
                   QWidget* parent = nullptr);

  core::ui::ThemedText* name() const { return m_name; }
  core::ui::ThemedText* subtitle() const { return m_subtitle; }  // null without one
  core::ui::ThemedIcon* chevron() const { return m_chevron; }    // null without a tap

 private:
  core::ui::ThemedText* m_name;
  core::ui::ThemedText* m_subtitle = nullptr;
  core::ui::ThemedIcon* m_chevron = nullptr;
};

}  // namespace qv::accounts
