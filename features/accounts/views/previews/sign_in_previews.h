#pragma once

#include <QString>

class QWidget;

namespace qv::accounts {

// A sign-in page on its own for screenshots, over an in-memory backend,
// nobody signed in: "welcome", "login", "register", "forgot-password" or
// "debug-sign-in" (the login page with the seeded-account sheet open).
// Null for another name.
QWidget* createSignInPreview(const QString& name);

// The names createSignInPreview knows.
QString signInPreviewNames();

}  // namespace qv::accounts
