/*
 * Checks number formats from the reading of a code up to the registry that numbers it. The first
 * tests feed code strings to the classifier and the text section finder, the next ones match cell
 * values with formats, and the last cover the built-in table, the registry, equality and printing.
 * Expected ids and kinds are written out as literals, so a change to the built-in table or to the
 * acceptance rules has to be made here too.
 */
#include "spreadsheet/model/format_code.h"
#include "spreadsheet/model/num_format_registry.h"
#include "spreadsheet/model/num_format_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::spreadsheet {
namespace {

TEST(NumFormatTest, ClassifiesDateTimeCodes) {
  const std::pair<const char*, bool> cases[] = {
      {"[h]:mm:ss", true},
      {"h:mm AM/PM", true},
      {"[$-409]mmmm d", true},
      {"dd/mm/yyyy", true},
      {"[mm]", true},
      {"[SS]", true},
      {"h [x", true},  // the h comes before the unclosed bracket
      {"0.00", false},
      {"[Red]#,##0", false},
      {"#,##0 \"days\"", false},
      {"0.00;[Red]-0.00;\"d\"", false},  // only the first section counts
      {"0.0E+00", false},
      {"General", false},
      {"0 [h", false},
      {"[hm]", false},
      {"\\d0", false},  // escaped
      {"_d0", true},    // "_" has no special meaning here
  };
  // Each code is checked through both functions, which must agree. classifyFormatCode is expected
  // to give a custom kind even for a code that is also built in, such as "[h]:mm:ss".
  for (const auto& [code, dateTime] : cases) {
    EXPECT_EQ(isDateTimeCode(code), dateTime) << code;
    EXPECT_EQ(classifyFormatCode(code).kind(), dateTime ? NumFormatKind::CustomDateTime : NumFormatKind::CustomNumeric)
        << code;
  }
}

TEST(NumFormatTest, FindsTextInTheFourthSectionOnly) {
  // A code counts as having text when a bare @ stands in its fourth section. Quoting it, escaping
  // it or putting it inside brackets makes it false, and so does having it in the first section
  // ("@") or the fifth ("0;-0;0;0;@").
  const std::pair<const char*, bool> cases[] = {
      {"0;-0;0;@", true},           {"0;-0;0;\"@\"", false},  {"@", false},
      {"0;-0;0;\\@", false},        {"0;-0;0;[Blue]@", true}, {"0;-0;0;[@]", false},
      {"0;-0;0;[$@-409]", false},  // currency text is quoted
      {"0;-0;0;[Color 12]@", true}, {"0;-0;0;[>=10]@", true}, {"0;-0;0;[h]", false},
      {"0;\"a;b\";0;@", true},  // the quoted ";" does not split
      {"0;-0;0;[@", false},     // an unclosed bracket becomes quoted text
      {"0;-0;0;0;@", false},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(hasTextSection(code), text) << code;

  // A condition whose number is malformed throws instead of giving false, and accepts passes that
  // on when it asks about text.
  EXPECT_THROW(hasTextSection("0;-0;0;[>.]@"), std::invalid_argument);
  EXPECT_THROW(hasTextSection("0;-0;0;[<1.2.3]@"), std::invalid_argument);
  // Only the first condition is tested.
  EXPECT_TRUE(hasTextSection("0;-0;0;[>1][<.]@"));
}

TEST(NumFormatTest, AcceptsValueKindsByFormatKind) {
  NumFormat general = builtInNumFormats().at(0);
  NumFormat textFormat = builtInNumFormats().at(49);
  NumFormat date = builtInNumFormats().at(14);
  NumFormat time = builtInNumFormats().at(20);
  NumFormat custom = NumFormat::customNumeric("0;-0;0;@");
  NumFormat customDate = NumFormat::customDateTime("dd/mm/yyyy");
  CellContent text = TextContent{StyledText("x")};

  EXPECT_TRUE(accepts(general, text));
  // Built-in 49 is standard numeric with an id other than 0, so it refuses text although its code
  // is "@".
  EXPECT_FALSE(accepts(textFormat, text));
  EXPECT_TRUE(accepts(custom, text));
  // This is refused for another reason than built-in 49: a custom code is searched for a fourth
  // section, and "@" has one section.
  EXPECT_FALSE(accepts(NumFormat::customNumeric("@"), text));
  EXPECT_FALSE(accepts(date, text));

  // These four types share the last branch of accepts, which looks at the format's group alone.
  // That is why the "@" format takes them while the date and time formats do not.
  for (CellContent numeric : {CellContent(IntegerContent{1}), CellContent(DecimalContent{1.5}),
                              CellContent(BooleanContent{true}), CellContent(ErrorContent{"#N/A"})}) {
    EXPECT_TRUE(accepts(textFormat, numeric));
    EXPECT_TRUE(accepts(custom, numeric));
    EXPECT_FALSE(accepts(date, numeric));
    EXPECT_FALSE(accepts(time, numeric));
  }

  EXPECT_TRUE(accepts(customDate, CellContent(DateContent{2024, 1, 2})));
  // A date-time fits a format made for dates, as both belong to the DateTime group. The next two
  // checks show that times stay apart in both directions.
  EXPECT_TRUE(accepts(date, CellContent(DateTimeContent{})));
  EXPECT_FALSE(accepts(time, CellContent(DateContent{})));
  EXPECT_FALSE(accepts(date, CellContent(TimeContent{})));
  EXPECT_TRUE(accepts(time, CellContent(TimeContent{})));

  EXPECT_TRUE(accepts(time, CellContent(FormulaContent{"A1", std::nullopt})));
  // An empty optional stands for a cell without a value, which fits whatever the format is.
  EXPECT_TRUE(accepts(date, std::optional<CellContent>()));
}

TEST(NumFormatTest, DefaultFormatPerValueKind) {
  const std::pair<CellContent, int> cases[] = {
      {TextContent{}, 0},    {BooleanContent{}, 0}, {ErrorContent{}, 0}, {FormulaContent{}, 0},   {IntegerContent{}, 1},
      {DecimalContent{}, 2}, {DateContent{}, 14},   {TimeContent{}, 20}, {DateTimeContent{}, 22},
  };
  // The variant index is printed on failure to tell which value type went wrong, as the values
  // themselves are not shown.
  for (const auto& [value, id] : cases) EXPECT_EQ(defaultFormatForValue(value).id(), id) << value.index();
  // Equality compares kind and code, so this holds for the table's entry 0 and the separate object
  // that general() returns.
  EXPECT_EQ(defaultFormatForValue(std::optional<CellContent>()), NumFormat::general());
  EXPECT_EQ(defaultFormatForValue(CellContent(TimeContent{})).kind(), NumFormatKind::StandardTime);
}

TEST(NumFormatTest, BuiltInTableHoldsStandardCodesAndKinds) {
  const auto& table = builtInNumFormats();
  // Ids 0 to 22 give 23 entries and 37 to 49 give 13, together 36. The next two checks probe both
  // ends of the gap, 23 and 36.
  EXPECT_EQ(table.size(), 36u);
  EXPECT_EQ(table.count(23), 0u);
  EXPECT_EQ(table.count(36), 0u);
  EXPECT_EQ(table.at(13).formatCode(),
            "# ?"
            "?/??");
  EXPECT_EQ(table.at(22).formatCode(), "m/d/yy h:mm");
  EXPECT_EQ(table.at(47).formatCode(), "mmss.0");
  EXPECT_EQ(table.at(42).formatCode(), R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))");
  for (int id : {14, 15, 16, 17, 22}) EXPECT_EQ(table.at(id).kind(), NumFormatKind::StandardDateTime) << id;
  for (int id : {18, 19, 20, 21, 45, 46, 47}) EXPECT_EQ(table.at(id).kind(), NumFormatKind::StandardTime) << id;
  for (int id : {0, 13, 37, 44, 48, 49}) EXPECT_EQ(table.at(id).kind(), NumFormatKind::StandardNumeric) << id;
}

TEST(NumFormatTest, RegistryReplacesByIdAndTracksNextCustomId) {
  NumFormatRegistry registry;
  EXPECT_EQ(registry.nextCustomId(), 164);
  EXPECT_EQ(registry.formatById(23), std::nullopt);

  // The classified code is a custom date-time format, so it differs from built-in 14 in kind as
  // well as in code and gets its own entry in the reverse map.
  NumFormat ownDate = classifyFormatCode("yyyy-mm-dd");
  registry.registerNumFormat(14, ownDate);
  EXPECT_EQ(registry.formatById(14), ownDate);
  EXPECT_EQ(registry.nextCustomId(), 164);

  // An id below 164 is stored like any other but does not move the next custom id.
  registry.registerNumFormat(100, NumFormat::customNumeric("0.000"));
  EXPECT_EQ(registry.nextCustomId(), 164);
  registry.registerNumFormat(164, NumFormat::customNumeric("0.0"));
  registry.registerNumFormat(170, NumFormat::customNumeric("0.0"));
  // The next id follows the highest one registered, 170, so the unused ids 165 to 169 are passed
  // over.
  EXPECT_EQ(registry.nextCustomId(), 171);
  EXPECT_EQ(registry.idOf(NumFormat::customNumeric("0.0")), 164);  // the first id stays
  // Id 14 now leads to ownDate, yet the built-in format it replaced still maps back to 14, because
  // registering does not remove entries from the reverse map.
  EXPECT_EQ(registry.idOf(builtInNumFormats().at(14)), 14);
}

TEST(NumFormatTest, EqualityAndPrintedForms) {
  // Ids 0 and 7 differ, but the id takes no part in equality. In the next check the code is the
  // same and the kind alone makes the formats unequal.
  EXPECT_EQ(NumFormat::standardNumeric(0, "General"), NumFormat::standardNumeric(7, "General"));
  EXPECT_NE(NumFormat::standardNumeric(0, "General"), NumFormat::customNumeric("General"));
  EXPECT_EQ(builtInNumFormats().at(14).toString(), "StandardDateTimeNumFormat(14, \"mm-dd-yy\")");
  EXPECT_EQ(builtInNumFormats().at(20).toString(), "StandardTimeNumFormat(20, \"h:mm\")");
  // A custom format has no id, so its printed form holds just the quoted code.
  EXPECT_EQ(NumFormat::customNumeric("0.0").toString(), "CustomNumericNumFormat(\"0.0\")");
  EXPECT_EQ(NumFormat::customDateTime("d").toString(), "CustomDateTimeNumFormat(\"d\")");
}

}  // namespace
}  // namespace qv::spreadsheet
