// Hand-made streams that are small on disk and ask the reader for much more: a type name of
// deeply nested generic brackets, object arrays that each declare more elements than bytes
// are left and fill them with one null run, a large byte array, many empty strings and many
// library records. Shared by the saving tests and the size-bomb benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace saving_tests {

class StreamBytes {
 public:
  StreamBytes& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  StreamBytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // A length-prefixed string (7-bit groups).
  StreamBytes& Str(const std::string& s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t byte = n & 0x7F;
      n >>= 7;
      if (n) byte |= 0x80;
      b.push_back(byte);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBytes& End() { return U8(11); }

  std::vector<std::uint8_t> b;
};

// The root is a system class (no members) whose name is "[[" repeated.
inline std::vector<std::uint8_t> NestedTypeNameBomb(int levels) {
  std::string name;
  name.reserve(static_cast<std::size_t>(levels) * 2);
  for (int i = 0; i < levels; ++i) name += "[[";
  return StreamBytes().Header().U8(4).I32(1).Str(name).I32(0).End().b;
}

// The root object array refers to `arrays` object arrays; each declares as many elements as
// the reader lets it (the bytes left plus its null slack) and fills them with one null run.
inline std::vector<std::uint8_t> NullRunBomb(int arrays, std::int64_t slack = 65536) {
  StreamBytes w;
  w.Header().U8(16).I32(1).I32(arrays);
  for (int i = 0; i < arrays; ++i) w.U8(9).I32(i + 2);
  const std::size_t arrayBytes = 14;  // record, id, length, null run record, its count
  std::size_t total = w.b.size() + static_cast<std::size_t>(arrays) * arrayBytes + 1;
  for (int i = 0; i < arrays; ++i) {
    std::size_t afterLength = w.b.size() + 9;
    auto length = static_cast<std::int32_t>(static_cast<std::int64_t>(total - afterLength) + slack);
    w.U8(16).I32(i + 2).I32(length).U8(14).I32(length);
  }
  return w.End().b;
}

// One array of `count` bytes.
inline std::vector<std::uint8_t> ByteArrayBomb(std::int32_t count) {
  StreamBytes w;
  w.Header().U8(15).I32(1).I32(count).U8(2);
  w.b.resize(w.b.size() + static_cast<std::size_t>(count), 0x5A);
  return w.End().b;
}

// A string array of `count` empty strings, each its own string record.
inline std::vector<std::uint8_t> EmptyStringsBomb(std::int32_t count) {
  StreamBytes w;
  w.Header().U8(17).I32(1).I32(count);
  for (std::int32_t i = 0; i < count; ++i) w.U8(6).I32(i + 2).Str("");
  return w.End().b;
}

// `count` library records before a root string.
inline std::vector<std::uint8_t> LibrariesBomb(std::int32_t count) {
  StreamBytes w;
  w.Header();
  for (std::int32_t i = 0; i < count; ++i) w.U8(12).I32(i + 2).Str("L");
  return w.U8(6).I32(1).Str("root").End().b;
}

}  // namespace saving_tests
