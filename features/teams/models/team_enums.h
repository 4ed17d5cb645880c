#pragma once

#include "core/records/enum_names.h"

namespace qv::teams {

// Stored by name in these declared orders; lists offering every sport show
// them in this order.
QV_ENUM(TeamSport, soccer, basketball, baseball, softball, hockey, football, volleyball, lacrosse, fieldHockey,
        ultimate, cricket, kickball, flagFootball, rugby, pickleball, tennis, other);
QV_ENUM(VolleyballFormat, six, four);
QV_ENUM(JerseyPattern, solid, horizontal, vertical, diagonal, sleeve, hoops, half, slant, cuffs, framed);

// Stored as "auto", "black" and "white"; "auto" is a C++ keyword, so the
// first value is spelled differently in code and named here by hand.
enum class JerseyNumberColor { automatic, black, white };
inline const core::EnumInfo& qvEnumInfo(JerseyNumberColor) {
  static const core::EnumInfo info("JerseyNumberColor", "auto, black, white");
  return info;
}

// Never stored.
QV_ENUM(JerseySilhouette, crew, tank, pads, hockey);
QV_ENUM(RosterSortColumn, number, name, position, availability, dues);
QV_ENUM(InviteMode, email, code);

}  // namespace qv::teams
