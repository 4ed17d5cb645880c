#pragma once

#include <QDate>
#include <QString>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// Creates an e-mail and password account whose user document carries the
// age confirmation and the accepted terms. Someone younger than 13 gets no
// account at all: the refusal is the state, with no loading and no stage.
class RegisterController : public platform::state::ActionController {
 public:
  // Logs "sign_up" {method: "email"} on success.
  platform::async::Task<> registerWithEmail(QDate birthDate, QString name, QString email, QString password);
};

extern const platform::state::NotifierProvider<RegisterController> registerProvider;

}  // namespace qv::accounts
