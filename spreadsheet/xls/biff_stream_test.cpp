#include "spreadsheet/xls/biff_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

// Bytes within a piece are views of it; bytes across pieces are joined
// once and stay valid; past the stream's size in joins the stream is
// joined whole, and the views handed out before stay valid.
TEST(BiffPieces, ViewsWithinAPieceAndJoinsAcrossThem) {
  const std::string first = "0123456789", second = "abcdefghij", third = "ABCDEFGHIJ";
  BiffPieces pieces({first, second, third});
  ASSERT_EQ(pieces.size(), 30u);
  EXPECT_EQ(pieces.bytes(2, 5), "23456");
  EXPECT_EQ(pieces.bytes(2, 5).data(), first.data() + 2);
  EXPECT_EQ(pieces.bytes(12, 8).data(), second.data() + 2);
  EXPECT_EQ(pieces.byteAt(29), 'J');
  EXPECT_EQ(pieces.byteAt(0), '0');

  std::string_view across = pieces.bytes(8, 14);
  EXPECT_EQ(across, "89abcdefghijAB");
  std::string_view again = pieces.bytes(5, 10);
  EXPECT_EQ(again, "56789abcde");
  // 24 bytes joined so far; these 10 pass the 30 of the stream.
  std::string_view whole = pieces.bytes(15, 10);
  EXPECT_EQ(whole, "fghijABCDE");
  EXPECT_EQ(across, "89abcdefghijAB");
  EXPECT_EQ(again, "56789abcde");
  EXPECT_EQ(pieces.bytes(0, 30), first + second + third);
  EXPECT_EQ(pieces.byteAt(19), 'j');
}

TEST(BiffPieces, EmptyPiecesAndReadsOutOfOrder) {
  BiffPieces pieces({"", "abc", "", "def", "g"});
  ASSERT_EQ(pieces.size(), 7u);
  EXPECT_EQ(pieces.bytes(6, 1), "g");
  EXPECT_EQ(pieces.bytes(0, 3), "abc");
  EXPECT_EQ(pieces.bytes(2, 5), "cdefg");
  EXPECT_EQ(pieces.byteAt(3), 'd');
  EXPECT_EQ(pieces.bytes(3, 0), "");
}

}  // namespace
}  // namespace qv::spreadsheet
