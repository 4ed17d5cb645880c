/*
 * Pins down how colour texts are looked up, normalized, tinted and compared, and checks the named
 * table they are resolved against. Several expectations compare whole colours, so name and type
 * are tested along with the hex.
 */
#include "spreadsheet/model/sheet_color.h"
#include "spreadsheet/model/named_colors.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace qv::spreadsheet {
namespace {

TEST(SheetColorTest, ColorFromHexNamesKnownColoursAndKeepsOthersAsWritten) {
  SheetColor red = colorFromHex("FFF44336");
  EXPECT_EQ(red.name, "red");
  EXPECT_EQ(red.type, ColorType::material);

  SheetColor lower = colorFromHex("ffff0000");
  EXPECT_EQ(lower.hex, "ffff0000");
  EXPECT_FALSE(lower.name);

  SheetColor hashed = colorFromHex("#00FF00");
  EXPECT_EQ(hashed.hex, "#00FF00");
  // Equality includes the name, so this also shows that the expanded hex has no entry in the named
  // table.
  EXPECT_EQ(normalizeColorForFormat(hashed), SheetColor("FF00FF00"));

  EXPECT_TRUE(colorFromHex("none").isNone());
  // None of these leaves a hex digit to read, so each gives black complete with its name and type.
  for (const char* notHex : {"xyz", "#", "   ", ""}) EXPECT_EQ(colorFromHex(notHex), SheetColor::black()) << notHex;
}

TEST(SheetColorTest, HexTextHelpers) {
  EXPECT_TRUE(isHexColor(" #ff00aa "));
  EXPECT_TRUE(isHexColor("-12"));
  EXPECT_FALSE(isHexColor("12G4"));
  // Nothing remains once the hashes are removed, and an empty text is not a colour.
  EXPECT_FALSE(isHexColor("##"));

  EXPECT_EQ(expandHashHex("#112233"), "FF112233");
  EXPECT_EQ(expandHashHex("#80112233"), "80112233");
  EXPECT_EQ(expandHashHex("112233"), "112233");

  // The alpha 80 is replaced by FF, not kept.
  EXPECT_EQ(normalizeArgbHex("80ff0000"), "FFFF0000");
  EXPECT_EQ(normalizeArgbHex("#00ff00"), "FF00FF00");
  EXPECT_EQ(normalizeArgbHex("abc"), "FF000000");

  EXPECT_EQ(hexOfColor(SheetColor("zz")), "FF000000");
  EXPECT_EQ(hexOfColor(SheetColor::none()), "none");
}

TEST(SheetColorTest, ApplyTintShiftsLightness) {
  // White at -0.5 falls to lightness 0.5, and 127.5 rounds up to 80 in each channel. An
  // eight-digit text loses its alpha first, a tint of 1 reaches white from any colour, and five
  // digits fall back to black.
  const std::tuple<const char*, double, const char*> cases[] = {
      {"FF0000", 0.5, "FFFF8080"},   {"FF0000", -0.5, "FF800000"}, {"000000", 0.5, "FF808080"},
      {"FFFFFF", -0.5, "FF808080"},  {"00FF00", -0.5, "FF008000"}, {"abcdef", 0, "FFABCDEF"},
      {"80FF0000", 0.5, "FFFF8080"}, {"#FF0000", 1, "FFFFFFFF"},   {"12345", 0.5, "FF000000"},
  };
  for (const auto& [hex, tint, expected] : cases) EXPECT_EQ(applyTint(hex, tint), expected) << hex << " " << tint;
  EXPECT_EQ(applyTint("window", 0), "FFWINDOW");  // untested at tint 0
  // "window" passes the length check, so the failure comes from parsing its first pair.
  EXPECT_THROW(applyTint("window", 0.5), std::invalid_argument);
}

TEST(SheetColorTest, NamedColourTable) {
  const auto& colors = namedColors();
  ASSERT_EQ(colors.size(), 272u);
  std::set<std::string> hexes;
  for (const SheetColor& color : colors) hexes.insert(color.hex);
  // As many distinct texts as entries means that no hex is listed twice, so a lookup by hex has a
  // single possible answer.
  EXPECT_EQ(hexes.size(), colors.size());

  const std::tuple<const char*, const char*, ColorType> spots[] = {
      {"black", "FF000000", ColorType::color},
      {"black54", "8A000000", ColorType::color},
      {"white70", "B3FFFFFF", ColorType::color},
      {"redAccent", "FFFF5252", ColorType::materialAccent},
      {"grey", "FF9E9E9E", ColorType::material},
      {"blueGrey900", "FF263238", ColorType::material},
      {"grey350", "FFD6D6D6", ColorType::material},
      {"grey850", "FF303030", ColorType::material},
      {"deepOrangeAccent700", "FFDD2C00", ColorType::materialAccent},
      {"lightBlue50", "FFE1F5FE", ColorType::material},
  };
  for (const auto& [name, hex, type] : spots) {
    const SheetColor* color = namedColorByHex(hex);
    ASSERT_NE(color, nullptr) << name;
    EXPECT_EQ(color->name, name);
    EXPECT_EQ(color->type, type);
  }
  // These fix the order of the table, which the lookups by hex above would not notice changing.
  EXPECT_EQ(colors[16].name, "redAccent");
  EXPECT_EQ(colors[32].name, "red");
  EXPECT_EQ(colors[51].name, "redAccent100");
  EXPECT_EQ(colors.back().name, "blueGrey900");
}

TEST(SheetColorTest, EqualityIgnoresTint) {
  SheetColor tinted("FF123456");
  tinted.tint = 0.4;
  EXPECT_EQ(tinted, SheetColor("FF123456"));
  // Both sides have the same hex; only black() carries a name and a type.
  EXPECT_NE(SheetColor("FF000000"), SheetColor::black());  // the name counts
}

}  // namespace
}  // namespace qv::spreadsheet
