#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

class PavButton;

struct PavFormSheetOptions {
  QString eyebrowTitle;
  std::vector<QWidget*> fields;  // taken over by the sheet
  QString submitLabel;           // idle wording; the sheet adds "…" while busy
  QString busyLabel;             // busy wording without its "…"; the submit label when empty
  std::function<void()> onSubmit;
  QString heading;                // none when empty
  std::function<void()> onClose;  // default: close the sheet holding the form
  bool busy = false;
  QWidget* customBody = nullptr;  // wide layouts only, in place of the fields
  QString submitKey;
};

// The create-flow form: a full page with a close button below 840 wide, a
// card over a scrim from 840 on; one submit button either way.
class PavFormSheet : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  static constexpr int kCardMaxWidth = 680;
  static constexpr int kCustomCardMaxWidth = 900;
  static constexpr int kCardMaxHeight = 720;
  static constexpr int kCardMargin = 24;

  explicit PavFormSheet(PavFormSheetOptions options, QWidget* parent = nullptr);

  // The submit button's state lives here, not in the button: crossing 840
  // wide rebuilds the button, and it must come back as the screen left it.
  void setBusy(bool busy);
  void setSubmitEnabled(bool enabled);
  void setSubmit(QString label, std::function<void()> onSubmit);
  bool isBusy() const { return m_options.busy; }
  bool isWide() const { return m_wide; }
  PavButton* submitButton() const { return m_submit; }
  QWidget* closeButton() const { return m_close; }
  QWidget* cancelButton() const { return m_cancel; }  // wide only
  QWidget* card() const { return m_card; }            // wide only
  void close();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void build(bool wide);
  QWidget* fieldScroll(QMargins padding);
  void placeCard();
  void applySubmitState();

  PavFormSheetOptions m_options;
  QWidget* m_fieldList;
  QWidget* m_page = nullptr;
  QWidget* m_card = nullptr;
  PavButton* m_submit = nullptr;
  QWidget* m_close = nullptr;
  QWidget* m_cancel = nullptr;
  bool m_wide = false;
  bool m_built = false;
  bool m_submitEnabled = true;
};

}  // namespace qv::core::ui
