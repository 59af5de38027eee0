// Small streams that ask for much: each is read or refused with a clear, short message, in
// time and memory linear in its size (bench/saving/size_bomb_bench.cpp measures both).
#include <gtest/gtest.h>

#include <functional>

#include "saving/binary_serializer.h"
#include "saving/binder/codec.h"
#include "saving/format/format_exception.h"
#include "saving/format/stream_reader.h"
#include "tests/saving/size_bombs.h"

namespace {
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;
using Bytes = std::vector<std::uint8_t>;

struct Bomb {
  const char* name;
  std::function<Bytes()> make;
  const char* refusal;                      // expected in the message; null when the stream reads
  std::function<void(const Value&)> check;  // of what was read
};

TEST(SizeBombTest, EachIsReadOrRefusedWithAShortMessage) {
  const std::vector<Bomb> bombs = {
      {"a type name of 100,000 nested generic brackets", [] { return saving_tests::NestedTypeNameBomb(100000); },
       "a type name nests generic arguments deeper than 16 levels", nullptr},
      {"1,000 arrays of one null run each, as long as the reader allows",
       [] { return saving_tests::NullRunBomb(1000); }, "the stream would build more than", nullptr},
      {"one array of a long null run", [] { return saving_tests::NullRunBomb(1, 65536); }, nullptr,
       [](const Value& v) { EXPECT_EQ(v.As<Array<Value>>().size(), 1u); }},
      {"a stream longer than 16 MB", [] { return saving_tests::ByteArrayBomb((16 << 20) + 1); }, "save streams have at most",
       nullptr},
      {"a 1 MB byte array", [] { return saving_tests::ByteArrayBomb(1 << 20); }, nullptr,
       [](const Value& v) { EXPECT_EQ(v.As<Array<std::uint8_t>>().size(), 1u << 20); }},
      {"100,000 empty strings", [] { return saving_tests::EmptyStringsBomb(100000); }, nullptr,
       [](const Value& v) { EXPECT_EQ(v.As<Array<std::string>>().size(), 100000u); }},
      {"320,000 library records", [] { return saving_tests::LibrariesBomb(320000); }, nullptr,
       [](const Value& v) { EXPECT_EQ(v.As<std::string>(), "root"); }},
  };
  for (const Bomb& bomb : bombs) {
    SCOPED_TRACE(bomb.name);
    Bytes bytes = bomb.make();
    try {
      Value v = BinarySerializer().Deserialize(bytes, "bomb.save");
      if (bomb.refusal) ADD_FAILURE() << "read";
      if (bomb.check) bomb.check(v);
    } catch (const Nrbf::FormatException& e) {
      if (!bomb.refusal) ADD_FAILURE() << "refused: " << e.what();
      else EXPECT_NE(std::string(e.what()).find(bomb.refusal), std::string::npos) << e.what();
      EXPECT_EQ(e.Source(), "bomb.save");
      EXPECT_LT(std::string(e.what()).size(), 400u) << "the message is not one short line";
    }
  }
}

// The arrays of the null-run bomb are all accepted by the reader: the tree holds one slot
// per run, whatever its count; only building them is bounded.
TEST(SizeBombTest, NullRunsCostOneSlotInTheTree) {
  Nrbf::Stream s = Nrbf::ReadStream(saving_tests::NullRunBomb(1000), "bomb.save");
  std::size_t slots = 0;
  for (const auto& o : s.objects) slots += o.slots.size();
  EXPECT_EQ(slots, 2000u);
}

}  // namespace
