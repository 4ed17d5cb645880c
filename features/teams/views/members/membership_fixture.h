#pragma once

// The membership screens on a test router over the client's own session: a
// team "t1" with a running season "s1", the signed-in user on it in a role
// of the test's choosing and a few teammates; helpers for the sheets they
// open and the texts they show.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "core/backend/backend_app.h"

#include "core/ui/base/pressable.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::teams::testing {

class MembershipScreenTest : public TeamsScreenTest {
 protected:
  using TeamsScreenTest::TeamsScreenTest;

  // Signs `name` in as `role` of t1 ("" for no membership), with teammates
  // "cleo" (coach), "cap" (captain) and "pat" (player) by their names.
  QString joinTeamAs(const QString& name, const char* role) {
    seed.team("t1", {{"name", "Rovers"}, {"sport", "soccer"}, {"currentSeasonId", "s1"}});
    seed.season("t1", "s1", 1, "Spring");
    for (const char* mate : {"cleo", "cap", "pat"}) {
      const QString uid = QString::fromLatin1(mate);
      const char* mateRole = uid == "cleo" ? "coach" : uid == "cap" ? "captain" : "player";
      seed.member("t1", uid, mateRole, {{"displayName", uid}});
    }
    const QString uid = signInWithTeams(name, *role ? docdb::Array{"t1"} : docdb::Array{});
    if (*role) seed.member("t1", uid, role, {{"displayName", name}});
    harness.settle();
    return uid;
  }
  // A page at "/page" holding what `make` builds, among labelled routes.
  void showPage(std::function<QWidget*()> make, std::vector<platform::router::Route> more = {}) {
    platform::router::PageBuilder builder = [make](const platform::router::RouteState&) {
      return platform::router::Page{.widget = std::unique_ptr<QWidget>(make())};
    };
    more.insert(more.begin(), {.path = "/page", .name = "page", .builder = std::move(builder)});
    startRouter(std::move(more));
    go("/page");
  }

  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }
  template <class Content>
  Content* sheetContent() const {
    core::ui::SheetHost* host = sheet();
    return host ? host->content()->findChild<Content*>() : nullptr;
  }
  void tap(core::ui::Pressable* pressable) {
    ASSERT_NE(pressable, nullptr);
    platform::testing::click(pressable);
    harness.settle();
  }
  // Lets the shown snackbar time out (each shows 4 seconds), so the next
  // one is the current one.
  void dismissSnackbar() { harness.advance(std::chrono::seconds(5)); }
  void answer(bool confirm) {
    auto* asked = sheetContent<core::ui::ConfirmSheet>();
    ASSERT_NE(asked, nullptr);
    tap(confirm ? static_cast<core::ui::Pressable*>(asked->confirmButton())
                : static_cast<core::ui::Pressable*>(asked->cancelButton()));
  }
  // The ThemedTexts under `widget`, in order (they have no meta-object of
  // their own, so findChildren cannot pick them).
  static QStringList textsIn(const QWidget* widget) {
    QStringList texts;
    if (!widget) return texts;
    for (const QWidget* child : widget->findChildren<QWidget*>()) {
      if (const auto* text = dynamic_cast<const core::ui::ThemedText*>(child); text && !text->isHidden())
        texts << text->shownText();
    }
    return texts;
  }
  // The invite mails in the backend's outbox that name the address.
  QStringList inviteMailsTo(const QString& address) {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    QStringList found;
    for (const QString& name : outbox.entryList(QDir::Files, QDir::Name)) {
      QFile file(outbox.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(file.readAll());
      if (text.contains("You're invited") && text.contains(address)) found << text;
    }
    return found;
  }
  QString storedRole(const QString& uid) { return storedRoleOn("t1", uid); }
  QString storedRoleOn(const QString& teamId, const QString& uid) {
    const auto member = seed.get("teams/" + teamId + "/members/" + uid);
    return member.exists() ? member.get("role")->toString() : QStringLiteral("<gone>");
  }
};

}  // namespace qv::teams::testing
