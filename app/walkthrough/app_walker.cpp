#include "app/walkthrough/app_walker.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/composition/app_composition.h"
#include "app/routes/router_provider.h"
#include "core/backend/backend_app.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/pressable.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/navigation/pav_side_nav.h"
#include "core/ui/navigation/pav_tab_bar.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/accounts/state/theme_preferences_provider.h"
#include "features/accounts/views/local_sign_in/debug_sign_in_sheet.h"
#include "features/accounts/views/login/login_screen.h"
#include "platform/auth/auth.h"
#include "platform/router/location.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"
#include "platform/testing/input/real_input.h"

namespace qv::app::walkthrough {
namespace {

using core::isWideLayout;
using core::ui::Pressable;

// Enough for the busiest page; a page that keeps making new controls ends.
constexpr int kControlsPerPage = 80;
// Room left in the window around a sheet that hides content below its fold:
// the sheet's margins and more than a field's worth.
constexpr int kSpareRoom = 2 * 24 + 48;

// What the offscreen platform says of itself, not of the app.
bool isPlatformNoise(const QString& line) {
  return line.contains(QLatin1String("does not support propagateSizeHints")) ||
         line.contains(QLatin1String("does not support QPlatformServices::openUrl()")) ||
         line.contains(QLatin1String("XDG_RUNTIME_DIR"));
}

QStringList& consoleLines() {
  static QStringList lines;
  return lines;
}

QtMessageHandler& previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// How often the app asked the platform to open a link (offscreen, nothing shows).
int& linksOpened() {
  static int count = 0;
  return count;
}

void keepConsoleLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("QPlatformServices::openUrl()"))) ++linksOpened();
  if (type != QtDebugMsg && type != QtInfoMsg && !isPlatformNoise(message)) consoleLines().append(message);
  if (QtMessageHandler previous = previousHandler()) previous(type, context, message);
}

// Runs posted work, deferred deletes included, until the loop idles (or a
// bounded number of rounds: timers that keep firing, a spinner, never idle).
void pump() {
  int idleRounds = 0;
  for (int round = 0; round < 200 && idleRounds < 2; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool worked = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    idleRounds = worked ? 0 : idleRounds + 1;
  }
}

QString textOf(const QWidget* widget) {
  if (auto* button = qobject_cast<const core::ui::PavButton*>(widget)) return button->label();
  if (auto* button = qobject_cast<const core::ui::PavTextButton*>(widget)) return button->label();
  if (auto* pill = qobject_cast<const core::ui::PavChoicePill*>(widget)) return pill->label();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
    return button->text();
  if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
  if (!widget->toolTip().isEmpty()) return widget->toolTip();
  for (const QWidget* child : widget->findChildren<const QWidget*>()) {
    auto* text = dynamic_cast<const core::ui::ThemedText*>(child);
    if (text && !text->text().isEmpty()) return text->text();
  }
  return widget->objectName();
}

bool isClickable(const QWidget* widget) {
  if (!widget->isVisible() || !widget->isEnabled() || widget->width() <= 0 || widget->height() <= 0) return false;
  if (auto* pressable = qobject_cast<const Pressable*>(widget)) return pressable->hasAction();
  return qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

bool insideScrollArea(const QWidget* widget) {
  for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
  }
  return false;
}

// Scroll areas under `root` that do not scroll sideways (a page's, a
// sheet's; a strip of choices does) with content wider than their view:
// what stands past the right edge is cut off.
QStringList widerThanTheirView(const QWidget* root, const QWidget* shownIn) {
  QStringList found;
  for (const auto* area : root->findChildren<const QScrollArea*>()) {
    const QWidget* content = area->widget();
    if (!content || !area->isVisibleTo(shownIn) || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
      continue;
    const int view = area->viewport()->width();
    if (content->width() > view + 1)
      found << QStringLiteral("the content of a scroll area (\"%1\") is %2 px wide in a %3 px view")
                   .arg(textOf(content))
                   .arg(content->width())
                   .arg(view);
  }
  return found;
}

// Whether a person's click at the point would reach the widget (or a part of it).
bool pressable(QWidget* widget, std::optional<QPoint> at) {
  QWidget* window = widget->window();
  const QPoint point = widget->mapTo(window, at.value_or(widget->rect().center()));
  QWidget* hit = window->childAt(point);
  return !hit || hit == widget || widget->isAncestorOf(hit);
}

bool isBack(const QWidget* widget) {
  static const QStringList kBack{QStringLiteral("Back"), QStringLiteral("Close"), QStringLiteral("Cancel")};
  // A confirmation's cancel button is its way out whatever it is labelled.
  if (widget->objectName() == QLatin1String("confirm_sheet_cancel_button")) return isClickable(widget);
  return isClickable(widget) && (kBack.contains(widget->toolTip()) || kBack.contains(widget->accessibleName()) ||
                                 kBack.contains(textOf(widget)));
}

// Visible widgets below `root` that a person could see.
int visibleChildCount(const QWidget* root) {
  int count = 0;
  for (const QWidget* child : root->findChildren<const QWidget*>()) {
    if (child->isVisible() && child->width() > 0 && child->height() > 0) ++count;
  }
  return count;
}

// The page of the router's own stack that holds `page`: a shell around a
// branch's page, or the page itself.
QWidget* outermostPage(QWidget* page) {
  QWidget* outer = page;
  for (QWidget* w = page; w && w->parentWidget(); w = w->parentWidget()) {
    if (qobject_cast<platform::router::RouterView*>(w->parentWidget()->parentWidget())) return w;
  }
  return outer;
}

QString pathOf(const QString& location) { return platform::router::Location::parse(location).path; }

// The window as its views paint it, with the pressed control's own place
// blanked: its press and hover looks are no answer.
QImage paintedWithout(QWidget& root, const QRect& control) {
  QImage image(root.size(), QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    root.render(&painter, {}, {}, QWidget::DrawChildren);
    painter.fillRect(control, Qt::black);
  }
  return image;
}

// What a person sees of the window, short of its pixels: every visible
// widget's kind, place and size, its text and its state, the scroll
// positions, the focus and the clipboard. A press that leaves it alike (and
// opens nothing, goes nowhere) did nothing a person could tell.
QString screenSignature(const QWidget& window) {
  QStringList parts;
  for (const QWidget* widget : window.findChildren<const QWidget*>()) {
    if (!widget->isVisible()) continue;
    QString part = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('@') +
                   QString::number(widget->mapTo(&window, QPoint(0, 0)).x()) + QLatin1Char(',') +
                   QString::number(widget->mapTo(&window, QPoint(0, 0)).y()) + QLatin1Char(' ') +
                   QString::number(widget->width()) + QLatin1Char('x') + QString::number(widget->height());
    if (auto* text = dynamic_cast<const core::ui::ThemedText*>(widget)) part += QLatin1Char('=') + text->text();
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
      part += QLatin1Char('=') + line->text() + QString::number(int(line->echoMode()));
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) part += QLatin1Char('=') + edit->toPlainText();
    if (auto* bar = qobject_cast<const QScrollBar*>(widget)) part += QLatin1Char('=') + QString::number(bar->value());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) part += QString::number(int(button->isChecked()));
    if (auto* toggle = qobject_cast<const core::ui::PavSwitch*>(widget)) part += QString::number(int(toggle->value()));
    if (auto* control = qobject_cast<const Pressable*>(widget)) {
      part += QLatin1Char('=') + textOf(widget) + QString::number(int(control->isChecked())) +
              QString::number(int(control->isSelected())) + QString::number(int(control->isEnabled()));
    }
    parts << part;
  }
  const QWidget* focus = QApplication::focusWidget();
  parts << QStringLiteral("focus ") + (focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
  parts << QStringLiteral("clipboard ") + QApplication::clipboard()->text();
  return parts.join(QLatin1Char('\n'));
}

// The views a person sees in the page and the frame around it, with their
// texts and places: two arrangements of one page differ in them.
QSet<QString> arrangementOf(QWidget* page) {
  QSet<QString> parts;
  const QWidget* outer = outermostPage(page);
  for (const QWidget* widget : outer->findChildren<const QWidget*>()) {
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) continue;
    const QPoint at = widget->mapTo(outer, QPoint(0, 0));
    QString part = QStringLiteral("%1@%2,%3 %4x%5")
                       .arg(QString::fromLatin1(widget->metaObject()->className()))
                       .arg(at.x())
                       .arg(at.y())
                       .arg(widget->width())
                       .arg(widget->height());
    if (auto* text = dynamic_cast<const core::ui::ThemedText*>(widget)) part += QLatin1Char('=') + text->text();
    parts << part;
  }
  return parts;
}

}  // namespace

QStringList takeConsoleLines() { return std::exchange(consoleLines(), {}); }

// A control of a page, found again after the page was built anew: its
// class, its text and its place among the controls alike.
struct AppWalker::Control {
  QString className;
  QString text;
  int nth = 0;
  bool inFrame = false;  // outside the current page: a shell's bar or tabs
  bool listRow = false;  // a row of a list view, `nth` its row
  QString describe() const { return QStringLiteral("%1 \"%2\"").arg(className, text); }
};

AppWalker::AppWalker(QMainWindow& window, AppComposition& composition) : m_window(window), m_composition(composition) {
  consoleLines().clear();
  previousHandler() = qInstallMessageHandler(&keepConsoleLine);
}

AppWalker::~AppWalker() { qInstallMessageHandler(previousHandler()); }

platform::router::Router& AppWalker::router() const { return *m_composition.container().read(routerProvider); }

QWidget* AppWalker::currentPage() const {
  auto* view = m_window.findChild<platform::router::RouterView*>();
  return view ? view->currentPage() : nullptr;
}

core::ui::SheetHost* AppWalker::openSheet() const { return core::ui::SheetHost::topmost(&m_window); }

QDialog* AppWalker::openDialog() const {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

bool AppWalker::waitUntil(const std::function<bool()>& done, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    pump();
    QThread::msleep(2);
  }
  return true;
}

void AppWalker::pause(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    pump();
    QThread::msleep(2);
  }
}

QString AppWalker::mode() const {
  return QStringLiteral("%1x%2 %3")
      .arg(m_window.width())
      .arg(m_window.height())
      .arg(m_dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

WalkTally& AppWalker::tally() { return m_tallies[mode()]; }

bool AppWalker::press(const QString& where, QWidget* widget, std::optional<QPoint> at) {
  QPointer<QWidget> target(widget);
  try {
    // A page going away may still lie over the control for a moment.
    for (int tries = 0; tries < 6 && target && !pressable(target, at); ++tries) pause(50);
    if (!target) return false;
    platform::testing::click(target, at);
  } catch (const platform::testing::InputRefused& refused) {
    // Covered or hidden: a person could not press it either, and nothing
    // happened.
    std::printf("  skip %s\n", refused.what());
    std::fflush(stdout);
    return false;
  } catch (const std::exception& failed) {
    // Deleted by its own handler, or an error its handler let out: in the
    // app, the end of it.
    report(where, QStringLiteral("pressing it failed: ") + QString::fromUtf8(failed.what()));
    return false;
  }
  ++tally().presses;
  return true;
}

// Every field a person can type into takes the focus from a click and the
// keys typed; what was there before is put back, so the page stays as found.
void AppWalker::typeIntoFields(const QString& location) {
  QWidget* page = currentPage();
  if (!page) return;
  const QString where = QStringLiteral("%1 (%2, %3)").arg(router().routeName(), m_account, mode());
  std::vector<QPointer<QWidget>> fields;
  for (QWidget* widget : page->findChildren<QWidget*>()) {
    auto* line = qobject_cast<QLineEdit*>(widget);
    auto* text = qobject_cast<QPlainTextEdit*>(widget);
    if ((line && !line->isReadOnly()) || (text && !text->isReadOnly())) fields.emplace_back(widget);
  }
  for (const QPointer<QWidget>& field : fields) {
    if (!goTo(location) || !field || !field->isVisibleTo(&m_window) || !field->isEnabled()) continue;
    auto* line = qobject_cast<QLineEdit*>(field.data());
    auto* text = qobject_cast<QPlainTextEdit*>(field.data());
    const QString before = line ? line->text() : text->toPlainText();
    try {
      platform::testing::typeInto(field, QStringLiteral("Walk 7"));
    } catch (const std::logic_error& refused) {
      const QString why = QString::fromUtf8(refused.what());
      if (!why.contains(QLatin1String("covered by")) && !why.contains(QLatin1String("not visible")))
        report(where, QStringLiteral("typing into a field: ") + why);
      continue;
    }
    ++tally().typedInto;
    std::printf("  typed into %s\n", qPrintable(field ? textOf(field) : QStringLiteral("a field that went")));
    std::fflush(stdout);
    pump();
    if (field && line) line->setText(before);
    if (field && text) text->setPlainText(before);
    if (openSheet()) closeSheet(where);
    reportConsole(where);
  }
}

// Page transitions run on the real clock; a page is in once its transition
// effect is gone, and every page beneath an arriving one has settled.
void AppWalker::waitForPages() {
  auto* view = m_window.findChild<platform::router::RouterView*>();
  if (!view) return;
  waitUntil(
      [view] {
        const auto widgets = view->findChildren<QWidget*>();
        return std::none_of(widgets.begin(), widgets.end(),
                            [](const QWidget* w) { return w->graphicsEffect() && w->isVisible(); });
      },
      1500);
  pump();
}

void AppWalker::report(const QString& where, const QString& what) {
  const Finding finding{where, what};
  if (std::find(m_findings.begin(), m_findings.end(), finding) == m_findings.end()) m_findings.push_back(finding);
}

void AppWalker::reportConsole(const QString& where) {
  for (const QString& line : takeConsoleLines()) report(where, QStringLiteral("console: ") + line);
}

void AppWalker::signInAs(const QString& accountKey) {
  m_account = accountKey;
  router().go(QStringLiteral("/login"));
  accounts::LoginScreen* login = nullptr;
  waitUntil([&] {
    QWidget* page = currentPage();
    login = page ? (qobject_cast<accounts::LoginScreen*>(page) ? qobject_cast<accounts::LoginScreen*>(page)
                                                               : page->findChild<accounts::LoginScreen*>())
                 : nullptr;
    return login && login->isVisible() && login->debugButton() && login->debugButton()->isVisible();
  });
  if (!login || !login->debugButton()) return report("/login", QStringLiteral("no debug sign-in on the login page"));
  QTest::mouseClick(login->debugButton(), Qt::LeftButton, {}, login->debugButton()->rect().center());
  accounts::DebugSignInSheet* sheet = nullptr;
  waitUntil([&] {
    core::ui::SheetHost* host = openSheet();
    sheet = host ? host->findChild<accounts::DebugSignInSheet*>() : nullptr;
    return sheet && !sheet->rows().empty() && sheet->rows().front()->isVisible();
  });
  reportConsole(QStringLiteral("/login: Debug: sign in as teammate"));
  if (!sheet || sheet->rows().empty()) return report("/login", QStringLiteral("the debug sign-in sheet opened empty"));
  const std::vector<accounts::SeedAccount>& accounts = accounts::seedAccounts();
  const auto found = std::find_if(accounts.begin(), accounts.end(),
                                  [&](const accounts::SeedAccount& account) { return account.key == accountKey; });
  const size_t index = size_t(found - accounts.begin());
  if (index >= sheet->rows().size()) return report("/login", QStringLiteral("no row for ") + accountKey);
  QWidget* row = sheet->rows()[index];
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  const bool signedIn = waitUntil(
      [&] {
        const QString path = pathOf(router().location());
        return core::BackendApp::defaultApp().auth().currentUser() && !path.startsWith(QLatin1String("/login")) &&
               path != QLatin1String("/splash") && !openSheet();
      },
      20000);
  waitForPages();
  if (!signedIn) report("/login", QStringLiteral("signing in as %1 did not land on a page").arg(accountKey));
}

void AppWalker::signOut() {
  platform::async::waitFor(core::BackendApp::defaultApp().auth().signOut());
  waitUntil([] { return !core::BackendApp::defaultApp().auth().currentUser(); });
  waitForPages();
}

void AppWalker::setDarkMode(bool dark) {
  m_dark = dark;
  m_composition.container()
      .read(accounts::themePreferencesProvider.notifier())
      ->setThemeMode(dark ? accounts::ThemeMode::dark : accounts::ThemeMode::light);
  pause(core::ThemeScope::kAnimationMs + 50);
}

void AppWalker::walk(const QString& account, int pageLimit) {
  m_account = account;
  m_signedIn = core::BackendApp::defaultApp().auth().currentUser().has_value();
  m_visited.clear();
  m_triedFrameControls.clear();
  m_locations.clear();
  m_opening.clear();
  m_queue = {router().location()};
  int walked = 0;
  while (!m_queue.isEmpty() && walked < pageLimit) {
    const QString location = m_queue.takeFirst();
    if (!goTo(location)) continue;
    if (m_visited.contains(router().routeName())) continue;
    ++walked;
    visit(router().location());
  }
}

bool AppWalker::goTo(const QString& location) {
  if (router().location() != location) {
    router().go(location);
    waitUntil([&] { return router().location() == location; }, 3000);
    waitForPages();
  }
  takeConsoleLines();
  return currentPage() != nullptr;
}

void AppWalker::revisit(const QString& account) {
  m_account = account;
  for (const QString& location : QStringList(m_locations)) {
    if (!goTo(location)) continue;
    std::printf("revisit: %s %s %s\n", qPrintable(m_account), qPrintable(mode()), qPrintable(location));
    std::fflush(stdout);
    checkPage(router().routeName());
    for (const Control& control : std::vector<Control>(m_opening.value(location))) tryControl(location, control);
    typeIntoFields(location);
  }
}

void AppWalker::visit(const QString& location) {
  const QString route = router().routeName();
  m_visited << route;
  m_locations << location;
  std::printf("walk: %s %s %s\n", qPrintable(m_account), qPrintable(mode()), qPrintable(location));
  std::fflush(stdout);
  checkPage(route);
  // Each team and league page, once a walkthrough: widened while shown.
  const QString path = pathOf(location);
  if (m_signedIn && !isWideLayout(double(m_window.width())) && !m_widthChecked.contains(route) &&
      (path.startsWith(QLatin1String("/teams/")) || path.startsWith(QLatin1String("/organizations/")))) {
    m_widthChecked << route;
    checkFollowsWidth(location, m_window.size(), QSize(1200, m_window.height()));
  }
  // Controls are gathered again after each click: one may show others in
  // place (a section of a settings page, a form's next step).
  QSet<QString> tried;
  for (int clicks = 0; clicks < kControlsPerPage; ++clicks) {
    const std::vector<Control> controls = controlsOn();
    const auto next = std::find_if(controls.begin(), controls.end(), [&](const Control& control) {
      const QString key = control.describe() + QString::number(control.nth);
      return !tried.contains(key) && !(control.inFrame && m_triedFrameControls.contains(control.describe()));
    });
    if (next == controls.end()) break;
    tried.insert(next->describe() + QString::number(next->nth));
    // A shell's control is pressed once a walk, where a person can reach it
    // (not under a page pushed over the shell).
    if (tryControl(location, *next) && next->inFrame) m_triedFrameControls.insert(next->describe());
  }
  typeIntoFields(location);
}

std::vector<AppWalker::Control> AppWalker::controlsOn() const {
  std::vector<Control> controls;
  auto* view = m_window.findChild<platform::router::RouterView*>();
  QWidget* page = currentPage();
  if (!view || !page) return controls;
  QHash<QString, int> seen;
  for (QWidget* widget : view->findChildren<QWidget*>()) {
    if (!isClickable(widget) || !widget->isVisibleTo(&m_window)) continue;
    if (qobject_cast<core::ui::PavListView*>(widget)) continue;
    Control control{QString::fromLatin1(widget->metaObject()->className()), textOf(widget)};
    control.nth = seen[control.describe()]++;
    control.inFrame = !page->isAncestorOf(widget);
    controls.push_back(control);
  }
  for (auto* list : page->findChildren<core::ui::PavListView*>()) {
    if (!list->isVisible() || !list->model()) continue;
    const int rows = std::min(list->model()->rowCount(), 3);
    for (int row = 0; row < rows; ++row) {
      Control control{QStringLiteral("list row"), list->objectName(), row, false, true};
      controls.push_back(control);
    }
  }
  return controls;
}

QWidget* AppWalker::find(const Control& control) const {
  auto* view = m_window.findChild<platform::router::RouterView*>();
  QWidget* page = currentPage();
  if (!view || !page) return nullptr;
  if (control.listRow) {
    for (auto* list : page->findChildren<core::ui::PavListView*>()) {
      if (list->isVisible() && list->objectName() == control.text) return list;
    }
    return nullptr;
  }
  int nth = 0;
  for (QWidget* widget : view->findChildren<QWidget*>()) {
    if (!isClickable(widget) || QString::fromLatin1(widget->metaObject()->className()) != control.className ||
        textOf(widget) != control.text)
      continue;
    if (nth++ == control.nth) return widget;
  }
  return nullptr;
}

bool AppWalker::tryControl(const QString& location, const Control& control) {
  if (!goTo(location)) return false;
  QWidget* widget = find(control);
  if (!widget) return false;
  const QPointer<QWidget> pressed(widget);
  const QString route = router().routeName();
  const QString where = QStringLiteral("%1 (%2, %3): %4").arg(route, m_account, mode(), control.describe());
  // A way back with nothing under it leads nowhere on a page the walk
  // opened directly; a person arrives with a page beneath.
  const bool expectsAnswer = !(isBack(widget) && !router().canPop());
  QWidget* root = m_window.centralWidget();
  QRect pressedRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
  if (control.listRow) {
    auto* list = static_cast<core::ui::PavListView*>(widget);
    const QRect row = list->visualRect(list->model()->index(control.nth, 0));
    if (!row.isValid() || !list->viewport()->rect().contains(row.center())) return false;
    pressedRect = QRect(list->viewport()->mapTo(root, row.topLeft()), row.size());
  }
  const QString before = screenSignature(m_window);
  const QImage beforePainted = paintedWithout(*root, pressedRect);
  const int linksBefore = linksOpened();
  if (control.listRow) {
    const QPoint at =
        pressedRect.center() - static_cast<core::ui::PavListView*>(widget)->viewport()->mapTo(root, QPoint(0, 0));
    if (!press(where, static_cast<core::ui::PavListView*>(widget)->viewport(), at)) return false;
  } else if (!press(where, widget)) {
    return false;
  }
  std::printf("  try %s\n", qPrintable(control.describe()));
  std::fflush(stdout);
  pump();
  const auto answered = [&] {
    return openSheet() || openDialog() || router().location() != location || linksOpened() != linksBefore ||
           screenSignature(m_window) != before || paintedWithout(*root, pressedRect) != beforePainted;
  };
  // Work that goes by the server may take a moment to show.
  if (!waitUntil(answered, 150) && !waitUntil(answered, 1500) && expectsAnswer)
    report(where, QStringLiteral("pressing it changed nothing on screen"));
  waitForPages();
  reportConsole(where);
  // What a click shows in place (a settings section, a form's next step)
  // fits the page's width as what it arrived with did.
  if (QWidget* page = currentPage(); page && router().location() == location) {
    for (const QString& wide : widerThanTheirView(page, &m_window)) report(where, wide);
  }

  if (openDialog() || openSheet()) {
    std::vector<Control>& opening = m_opening[location];
    if (std::find_if(opening.begin(), opening.end(), [&](const Control& c) {
          return c.describe() == control.describe() && c.nth == control.nth;
        }) == opening.end())
      opening.push_back(control);
  }
  if (openDialog()) answerDialog(where, control, pressed);
  if (openSheet()) closeSheet(where);
  // A walk keeps its person: signed out again after a sign-in from the
  // welcome pages, signed in again after a sign-out.
  const bool signedIn = core::BackendApp::defaultApp().auth().currentUser().has_value();
  if (!m_signedIn && signedIn) signOut();
  if (m_signedIn && !signedIn) signInAs(m_account);
  if (signedIn != m_signedIn) return true;
  const QString reached = router().location();
  if (reached != location) {
    std::printf("    -> %s\n", qPrintable(reached));
    const QString name = router().routeName();
    if (!m_visited.contains(name) && !m_queue.contains(reached)) m_queue << reached;
    goBackFrom(where, location);
  }
  reportConsole(where);
  return true;
}

void AppWalker::answerDialog(const QString& where, const Control& control, const QPointer<QWidget>& pressed) {
  QDialog* dialog = openDialog();
  if (visibleChildCount(dialog) == 0) report(where, QStringLiteral("a dialog opened empty"));
  // Answered from inside the event loop, as a person answers it.
  QPointer<QDialog> shown(dialog);
  QTimer::singleShot(0, dialog, [shown] {
    if (shown) shown->reject();
  });
  waitUntil([&] { return !openDialog(); }, 3000);
  waitForPages();
  // The page takes the answer: the control that asked is back as it was,
  // or offers what the answer leads to (a permission refused turns "Turn
  // on" into "Open system settings"), not busy waiting for an answer that
  // never comes.
  if (!waitUntil([&] { return find(control) != nullptr || (pressed && isClickable(pressed)); }, 3000))
    report(where, QStringLiteral("the dialog's answer never reached the page (its control stays busy)"));
}

void AppWalker::closeSheet(const QString& where) {
  core::ui::SheetHost* host = openSheet();
  QWidget* content = host->content();
  if (!content || visibleChildCount(content) == 0) report(where, QStringLiteral("a sheet opened empty"));
  if (content) checkSheet(where, host, content);
  // Escape as a person presses it: to whatever holds the focus.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && host->isAncestorOf(focus) ? focus : static_cast<QWidget*>(host), Qt::Key_Escape);
  if (!waitUntil([&] { return !openSheet(); }, 3000)) {
    report(where, QStringLiteral("Escape does not close the sheet"));
    openSheet()->close(std::nullopt);
  }
  waitForPages();
}

// A sheet shows what it holds: nothing of it stands past its card, and it
// scrolls only when the window has no room for more of it.
void AppWalker::checkSheet(const QString& where, const core::ui::SheetHost* host, const QWidget* content) {
  for (const auto* area : content->findChildren<const QAbstractScrollArea*>()) {
    const int hidden = area->verticalScrollBar()->maximum();
    if (!area->isVisibleTo(host) || hidden <= 0) continue;
    // The card: the outermost view around the area that is shorter than
    // the window (a form sheet covers the window and holds its card).
    const QWidget* card = area;
    for (const QWidget* w = area->parentWidget(); w && w != host; w = w->parentWidget()) {
      if (w->height() < host->height()) card = w;
    }
    // (No taller than the share of the window the sheet was given.)
    const int tallest = qRound(host->height() * host->presentation().maxHeightFraction);
    if (card->height() < std::min(card->maximumHeight(), tallest) && host->height() - card->height() >= kSpareRoom)
      report(where, QStringLiteral("the sheet is %1 px tall in a %2 px window and hides %3 px of its content")
                        .arg(card->height())
                        .arg(host->height())
                        .arg(hidden));
  }
  for (const QString& wide : widerThanTheirView(content, host)) report(where, wide);
  const auto parts = content->findChildren<const QWidget*>();
  if (std::none_of(parts.begin(), parts.end(), [host](const QWidget* w) { return isBack(w) && w->isVisibleTo(host); }))
    report(where, QStringLiteral("a sheet without a visible way out (no Close, Cancel or Back)"));
  QWidget* focus = QApplication::focusWidget();
  if (!focus || (focus != host && !host->isAncestorOf(focus)))
    report(where, QStringLiteral("the open sheet does not hold the focus: Escape would not reach it"));
  for (const QWidget* widget : content->findChildren<const QWidget*>()) {
    if (!widget->isVisibleTo(host) || widget->width() <= 0 || insideScrollArea(widget)) continue;
    if (!dynamic_cast<const core::ui::ThemedText*>(widget) && !qobject_cast<const Pressable*>(widget)) continue;
    const QRect inSheet(widget->mapTo(content, QPoint(0, 0)), widget->size());
    if (!content->rect().contains(inSheet))
      report(where, QStringLiteral("\"%1\" stands past the sheet's edge").arg(textOf(widget)));
  }
}

void AppWalker::goBackFrom(const QString& where, const QString& to) {
  const QString reached = router().routeName();
  if (router().canPop()) {
    checkPage(reached);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && m_window.isAncestorOf(focus) ? focus : &m_window, Qt::Key_Escape);
    if (!waitUntil([&] { return router().location() == to; }, 3000)) {
      report(where, QStringLiteral("Escape does not go back from %1").arg(reached));
    }
    waitForPages();
  }
  if (router().location() != to) goTo(to);
}

// What going back reveals: the page under the top of the stack on top.
QString AppWalker::pageUnder() const {
  const std::vector<platform::router::PageEntry> stack = router().stack();
  if (stack.empty()) return {};
  const platform::router::PageEntry& top = stack.back();
  if (top.kind == platform::router::PageEntry::Kind::shell) {
    const auto& branch = top.branches[size_t(top.currentBranch)];
    if (branch.size() > 1) return branch[branch.size() - 2].state.location;
  }
  return stack.size() > 1 ? stack[stack.size() - 2].state.location : QString();
}

void AppWalker::checkPage(const QString& where) {
  const QString at = QStringLiteral("%1 (%2, %3)").arg(where, m_account, mode());
  ++tally().pages;
  waitForPages();
  QWidget* page = currentPage();
  if (!page) return report(at, QStringLiteral("no page shown"));

  // The whole window as its views paint it, over two colours no theme has:
  // a point that differs between them is left to the window's own grey in
  // the running app (or only glazed over, by a translucent view).
  QWidget* root = m_window.centralWidget();
  const auto paintedOver = [root](const QColor& ground) {
    QImage image(root->size(), QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    root->render(&painter, {}, {}, QWidget::DrawChildren);
    return image;
  };
  const QImage overMagenta = paintedOver(Qt::magenta);
  const QImage overGreen = paintedOver(Qt::green);
  // QV_WALKTHROUGH_PICTURES names a folder for a picture of each page.
  if (const QString folder = qEnvironmentVariable("QV_WALKTHROUGH_PICTURES"); !folder.isEmpty()) {
    QString name = at;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"));
    overMagenta.save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }
  int unpainted = 0;
  for (int y = 0; y < overMagenta.height(); ++y) {
    for (int x = 0; x < overMagenta.width(); ++x) {
      if (overMagenta.pixel(x, y) != overGreen.pixel(x, y)) ++unpainted;
    }
  }
  if (unpainted > 0) report(at, QStringLiteral("%1 points of the window show no theme background").arg(unpainted));

  // The page on its own paints every point: fully, or glazed over as a
  // see-through page does; a point it leaves alone is the page showing what
  // lies behind it (the window's ground, the page it slides over).
  QImage alone(page->size(), QImage::Format_ARGB32);
  alone.fill(Qt::magenta);
  {
    QPainter painter(&alone);
    page->render(&painter, {}, {}, QWidget::DrawChildren);
  }
  const QRgb magenta = QColor(Qt::magenta).rgba();
  int bare = 0;
  for (int y = 0; y < alone.height(); ++y) {
    for (int x = 0; x < alone.width(); ++x) {
      if (alone.pixel(x, y) == magenta) ++bare;
    }
  }
  if (bare > 0)
    report(at, QStringLiteral("the page leaves %1 points unpainted (%2, %3)")
                   .arg(bare)
                   .arg(page->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                   .arg(page->graphicsEffect() ? QStringLiteral("in transition") : QStringLiteral("in place")));

  // A pushed page has a control that leads back.
  // (A page holding a navigation rail or tab bar of its own, such as the
  // wide settings pages, leads away through it.)
  // The way back may stand in the frame around the page too (a shell's
  // bar), but a frame's own tabs lead elsewhere, not back.
  if (router().canPop()) {
    const auto controls = page->findChildren<QWidget*>();
    const auto framed = outermostPage(page)->findChildren<QWidget*>();
    const bool way =
        std::any_of(framed.begin(), framed.end(), isBack) ||
        std::any_of(controls.begin(), controls.end(), [](const QWidget* w) {
          return (qobject_cast<const core::ui::PavSideNav*>(w) || qobject_cast<const core::ui::PavTabBar*>(w)) &&
                 w->isVisible();
        });
    if (!way) report(at, QStringLiteral("a pushed page without a back control (over %1)").arg(pageUnder()));
  }

  // Content wider than its scroll area, text shorter than it needs, or
  // standing past the window's edge.
  for (const QString& wide : widerThanTheirView(page, &m_window)) report(at, wide);
  const QRect windowRect = root->rect();
  for (const QWidget* widget : page->findChildren<const QWidget*>()) {
    if (!widget->isVisibleTo(&m_window) || widget->width() <= 0) continue;
    if (auto* text = dynamic_cast<const core::ui::ThemedText*>(widget)) {
      const int needed = text->hasHeightForWidth() ? text->heightForWidth(text->width()) : text->sizeHint().height();
      if (text->height() + 1 < needed)
        report(
            at,
            QStringLiteral("text \"%1\" cut: %2 px tall, needs %3").arg(text->text()).arg(text->height()).arg(needed));
      // A one-line text given less than its width ends in an ellipsis.
      const int wide = text->sizeHint().width();
      if (!text->hasHeightForWidth() && text->width() + 2 < wide)
        report(at, QStringLiteral("text \"%1\" cut short: %2 px wide, needs %3")
                       .arg(text->text())
                       .arg(text->width())
                       .arg(wide));
    }
    const bool shows = dynamic_cast<const core::ui::ThemedText*>(widget) || qobject_cast<const Pressable*>(widget);
    if (!shows || insideScrollArea(widget)) continue;
    const QRect inWindow(widget->mapTo(root, QPoint(0, 0)), widget->size());
    if (!windowRect.contains(inWindow))
      report(at, QStringLiteral("\"%1\" stands past the window's edge").arg(textOf(widget)));
  }
  reportConsole(at);
}

void AppWalker::checkFollowsWidth(const QString& location, QSize narrow, QSize wide) {
  const auto arrive = [&](const QString& at, QSize size) {
    if (m_window.size() != size) {
      m_window.resize(size);
      pause(50);
    }
    // Built afresh: from another page.
    goTo(QStringLiteral("/account/settings/app"));
    goTo(at);
    pause(300);
    waitForPages();
  };
  if (router().location() != location || m_window.size() != narrow) arrive(location, narrow);
  if (!currentPage()) return;
  const QString route = router().routeName();
  m_window.resize(wide);
  pause(300);
  waitForPages();
  const QString widened = router().location();
  const QSet<QString> followed = arrangementOf(currentPage());
  QSet<QString> fresh;
  // A page opened afresh may still be loading what the widened one shows.
  for (int tries = 0; tries < 3 && fresh != followed; ++tries) {
    arrive(widened, wide);
    if (tries > 0) pause(700);
    fresh = currentPage() ? arrangementOf(currentPage()) : QSet<QString>();
  }
  arrive(location, narrow);
  if (fresh == followed) return;
  const auto without = [](const QSet<QString>& parts, const QSet<QString>& others) {
    QStringList left(parts.begin(), parts.end());
    left.erase(std::remove_if(left.begin(), left.end(), [&](const QString& part) { return others.contains(part); }),
               left.end());
    left.sort();
    return left.mid(0, 4).join(QStringLiteral(", "));
  };
  report(QStringLiteral("%1 (%2, opened at %3x%4, widened to %5x%6)")
             .arg(route, m_account)
             .arg(narrow.width())
             .arg(narrow.height())
             .arg(wide.width())
             .arg(wide.height()),
         QStringLiteral("widened, the page does not show what it shows opened wide (lacks %1; still shows %2)")
             .arg(without(fresh, followed), without(followed, fresh)));
}

}  // namespace qv::app::walkthrough
