#pragma once

#include <QHash>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QMainWindow;
class QWidget;

namespace qv::platform::router {
class Router;
}
namespace qv::core::ui {
class SheetHost;
}

namespace qv::app {
class AppComposition;
}

namespace qv::app::walkthrough {

// What one walk at one window size and theme did, for the walkthrough's note.
struct WalkTally {
  int pages = 0;      // pages looked at
  int presses = 0;    // controls pressed with the mouse
  int typedInto = 0;  // fields typed into with keys
};

// What a person would call broken, and where they met it.
struct Finding {
  QString where;  // the route, the mode and the control
  QString what;
  bool operator==(const Finding&) const = default;
};

// Drives the composed app in its window as a person does: input goes in as
// mouse and key events through the event loop, sheets and dialogs are
// answered as they appear, and every page reached is looked at. Each page
// is checked for a background that is not the theme's, a way back when it
// was pushed, content wider than its scroll area, text cut by its widget or
// drawn past the window; every click for warnings on the console, sheets
// and dialogs that open empty, dialogs whose answer never arrives, a press
// that changes nothing on screen and a control deleted by its own handler; every field for taking the focus and
// the keys typed into it.
class AppWalker {
 public:
  AppWalker(QMainWindow& window, AppComposition& composition);
  ~AppWalker();

  // Signs in as the seeded account through the login page's debug sheet.
  void signInAs(const QString& accountKey);
  void signOut();
  // Switches the theme as the app settings page does.
  void setDarkMode(bool dark);

  // Visits every route reachable by clicks from where the app stands, at
  // most `pageLimit` of them, clicking every enabled control on each and
  // opening every sheet, then going back.
  void walk(const QString& account, int pageLimit);
  // Visits the pages of the last walk again (in the other mode, say),
  // opening again each sheet and dialog it met.
  void revisit(const QString& account);
  // The routes visited so far, by name.
  const QStringList& visited() const { return m_visited; }
  const std::vector<Finding>& findings() const { return m_findings; }
  // Per "WIDTHxHEIGHT light|dark": what the walks did there.
  const QMap<QString, WalkTally>& tallies() const { return m_tallies; }
  // Looks at the page shown now; what walk() does on arrival.
  void checkPage(const QString& where);
  // Opens the page at the narrow size (unless it is shown so), widens the
  // window and compares what it then shows, view by view, with the same
  // page opened at the wide size: a page follows the window's width while
  // it is shown. Leaves the page opened afresh at the narrow size.
  void checkFollowsWidth(const QString& location, QSize narrow, QSize wide);

  platform::router::Router& router() const;
  QWidget* currentPage() const;
  core::ui::SheetHost* openSheet() const;
  QDialog* openDialog() const;
  // Runs the event loop until `done` holds; false after `limitMs`.
  bool waitUntil(const std::function<bool()>& done, int limitMs = 10000);
  // Runs the event loop for `ms`.
  void pause(int ms);

 private:
  struct Control;

  void visit(const QString& location);
  std::vector<Control> controlsOn() const;
  QWidget* find(const Control& control) const;
  // False when a person could not press the control there.
  bool tryControl(const QString& location, const Control& control);
  // Presses as a person does, through the window; false when a person could
  // not (the control is covered or gone), a finding when the control's own
  // handler deleted it.
  bool press(const QString& where, QWidget* widget, std::optional<QPoint> at = std::nullopt);
  void typeIntoFields(const QString& location);
  QString mode() const;
  WalkTally& tally();
  void answerDialog(const QString& where, const Control& control, const QPointer<QWidget>& pressed);
  void closeSheet(const QString& where);
  void checkSheet(const QString& where, const core::ui::SheetHost* host, const QWidget* content);
  void goBackFrom(const QString& where, const QString& to);
  bool goTo(const QString& location);
  void waitForPages();
  QString pageUnder() const;
  void reportConsole(const QString& where);
  void report(const QString& where, const QString& what);

  QMainWindow& m_window;
  AppComposition& m_composition;
  QString m_account;
  bool m_dark = false;
  bool m_signedIn = false;
  QStringList m_visited;
  QStringList m_queue;
  QSet<QString> m_triedFrameControls;
  // The routes whose pages were widened while shown.
  QSet<QString> m_widthChecked;
  // Of the last walk: the locations visited, and the controls on each that
  // opened a sheet or a dialog.
  QStringList m_locations;
  QHash<QString, std::vector<Control>> m_opening;
  std::vector<Finding> m_findings;
  QMap<QString, WalkTally> m_tallies;
};

// The lines Qt and the app wrote as warnings or errors since the last call,
// while a walker lives.
QStringList takeConsoleLines();

}  // namespace qv::app::walkthrough
