/*
 * Makes, hashes, repairs and loads identity texts. Hashing pulls UTF-16 units one at a time from a
 * small decoder, so no converted copy of the text is built. Loading accepts a plain string or an
 * object and ends in Validate, which fills empty texts, so stored data without a GUID draws a new
 * one whenever it is loaded.
 */
#include "core/common/guid_field.h"
#include "engine/fields_json.h"

#include "engine/random.h"

namespace corvane::Common::Runtime {
namespace {

// Decodes UTF-8 into UTF-16 code units, one call per unit. Bytes that do not form a valid
// sequence (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF,
// truncated sequences) decode to U+FFFD, one per maximal invalid prefix.
class Utf16Reader {
 public:
  explicit Utf16Reader(std::string_view s) : _s(s) {}

  // False at the end of the text.
  bool Next(std::uint16_t& unit) {
    // A code point above U+FFFF yields two units, and its low half waits here for the next call.
    // Zero can stand for "none" because a low surrogate is at least 0xDC00.
    if (_pendingLow) {
      unit = _pendingLow;
      _pendingLow = 0;
      return true;
    }
    if (_i >= _s.size()) return false;
    if (static_cast<std::uint8_t>(_s[_i]) < 0x80) {
      unit = static_cast<std::uint8_t>(_s[_i++]);
      return true;
    }
    std::uint32_t cp = DecodeOne();
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into 0xD83D now and 0xDE00 on the next call.
      cp -= 0x10000;
      unit = static_cast<std::uint16_t>(0xD800 + (cp >> 10));
      _pendingLow = static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      unit = static_cast<std::uint16_t>(cp);
    }
    return true;
  }

 private:
  static constexpr std::uint32_t REPLACEMENT = 0xFFFD;

  std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(_s[i]); }

  std::uint32_t DecodeOne() {
    std::uint8_t b0 = Byte(_i++);
    if (b0 < 0x80) return b0;
    int extra;
    std::uint32_t cp;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
      // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F would
      // encode a surrogate.
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return REPLACEMENT;
    }
    for (int k = 0; k < extra; ++k) {
      if (_i >= _s.size()) return REPLACEMENT;
      std::uint8_t b = Byte(_i);
      std::uint8_t min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
      // The offending byte is not consumed, so the next call decodes it afresh: E2 41 gives U+FFFD
      // and then "A".
      if (b < min || b > max) return REPLACEMENT;
      cp = (cp << 6) | (b & 0x3F);
      ++_i;
    }
    return cp;
  }

  std::string_view _s;
  std::size_t _i = 0;
  std::uint16_t _pendingLow = 0;
};

}  // namespace

std::int32_t GUIDField::StringToHash(std::string_view utf8) {
  std::uint32_t h1 = 5381, h2 = 5381;
  Utf16Reader reader(utf8);
  std::uint16_t c;
  // Units go alternately to h1 and h2, and a zero unit ends the text, so whatever follows an
  // embedded NUL does not count. For "a", h1 becomes 177573 ^ 97 = 177604 while h2 stays 5381.
  while (reader.Next(c) && c != 0) {
    h1 = (h1 * 33u) ^ c;
    if (!reader.Next(c) || c == 0) break;
    h2 = (h2 * 33u) ^ c;
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::string GUIDField::NewGUID() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::uint64_t a = engine::Random::NextIdentityBits(), b = engine::Random::NextIdentityBits();
  // Version 4, variant 1.
  a = (a & ~0xF000ull) | 0x4000ull;
  // The top two bits of b become 10, so the fourth group starts with 8, 9, a or b.
  b = (b & ~(0xC000ull << 48)) | (0x8000ull << 48);
  std::string out;
  out.reserve(36);
  // Writes the low bits of v, highest digit first; bits must be a multiple of 4. Leading zeros are
  // kept, which holds the text at 36 characters.
  auto put = [&](std::uint64_t v, int bits) {
    for (int shift = bits - 4; shift >= 0; shift -= 4) out.push_back(HEX[(v >> shift) & 0xF]);
  };
  put(a >> 32, 32);
  out.push_back('-');
  put((a >> 16) & 0xFFFF, 16);
  out.push_back('-');
  put(a & 0xFFFF, 16);
  out.push_back('-');
  put(b >> 48, 16);
  out.push_back('-');
  put(b & 0xFFFFFFFFFFFFull, 48);
  return out;
}

GUIDField GUIDField::Default() { return GUIDField(NewGUID(), NO_ID, false); }

void GUIDField::SetUserDefinedID(std::string value) {
  _userDefinedId = std::move(value);
  _usingUserDefinedId = true;
}

void GUIDField::Validate() {
  if (_userDefinedId.empty()) _userDefinedId = NO_ID;
  if (_guid.empty()) _guid = NewGUID();
}

}  // namespace corvane::Common::Runtime

namespace engine {

void FieldTraits<corvane::Common::Runtime::GUIDField>::Load(GUIDField& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    v = GUIDField(j.get<std::string>(), GUIDField::NO_ID, false);
  } else if (j.is_object()) {
    // Loading into a fresh object means that keys left out end up empty for Validate to fill,
    // instead of keeping the old values of v.
    GUIDField loaded;
    // The field list is built on the first object load and reused afterwards.
    static const std::vector<FieldInfo> infos = [] {
      FieldList<GUIDField> f;
      GUIDField::DeclareFields(f);
      return f.Infos();
    }();
    LoadFields(infos, &loaded, j, ctx);
    if (loaded.UsingUserDefinedId() && loaded.UserDefinedId().empty())
      ctx.Fail("usingUserDefinedId is set but userDefinedId is empty");
    v = std::move(loaded);
  } else {
    ctx.Fail("expected a GUID text or an object {\"guid\", \"userDefinedId\", \"usingUserDefinedId\"}");
  }
  v.Validate();
}

Json FieldTraits<corvane::Common::Runtime::GUIDField>::Show(const GUIDField& v) {
  return Json{{"guid", v.Guid()}, {"userDefinedId", v.UserDefinedId()}, {"usingUserDefinedId", v.UsingUserDefinedId()}};
}

}  // namespace engine
