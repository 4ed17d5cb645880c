#include "core/formatting/color_parse.h"

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(ParseHexColorTest, ReadsSixDigitsAsAnOpaqueColour) {
  const std::pair<const char*, QRgb> cases[] = {
      {"#10B981", 0xFF10B981},   {"10B981", 0xFF10B981},   {"#FFF", 0xFF000FFF},
      {"#FF10B981", 0xFF10B981},  // an alpha in front has no effect
      {"10#B981", 0xFF10B981},    // the first "#" goes wherever it stands
      {"#0a7355", 0xFF0A7355},   {"#", 0xFF000000},        {"", 0xFF000000},
      {"#GGGGGG", 0xFF000000},   {"0x10B981", 0xFF000000}, {" 10B981", 0xFF000000},
      {"##10B981", 0xFF000000},
  };
  for (const auto& [text, expected] : cases) {
    const QColor colour = parseHexColor(QString::fromLatin1(text));
    EXPECT_EQ(colour.rgba(), expected) << text;
  }
}

}  // namespace
}  // namespace qv::core
