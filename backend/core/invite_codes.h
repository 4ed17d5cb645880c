#pragma once

#include <QString>

namespace qv::backend {

// Capitals without I and O and the digits 2 to 9, so a code read aloud or
// typed cannot be mistaken.
inline constexpr const char* kInviteCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr int kInviteCodeLength = 8;

// A fresh invite code from the cryptographic random source.
QString generateInviteCode();

}  // namespace qv::backend
