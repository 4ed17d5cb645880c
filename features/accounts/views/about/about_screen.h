#pragma once

#include "features/accounts/views/about/about_info.h"
#include "features/accounts/views/about/update_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::accounts {

class TitledPage;

// The about page: which build runs and whether it is current, what's new,
// the diagnostics to copy or mail, help and legal links. Wide from 840 on.
class AboutScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit AboutScreen(UpdateHooks hooks, QWidget* parent = nullptr);

  const AboutInfo& info() const { return m_info; }
  TitledPage* page() const { return m_page; }
  // The layout shown now ("about_wide" or "about_narrow").
  QWidget* content() const { return m_content; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool wantsWide() const;
  void copyDiagnostics();
  void open(const QUrl& address);

  UpdateHooks m_hooks;
  AboutInfo m_info;
  TitledPage* m_page;
  QWidget* m_holder;
  QWidget* m_content = nullptr;
  bool m_shownWide = false;
};

}  // namespace qv::accounts
