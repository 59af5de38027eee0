/*
 * Feeds the same bytes to two decoding paths and absorbs engine::Exception from each, while any
 * other exception escapes to the caller.
 */
#include "fuzz/read_save_input.h"

#include <nlohmann/json.hpp>

#include "engine/exceptions.h"
#include "saving/binary_serializer.h"
#include "saving/format/stream_json.h"
#include "saving/format/stream_reader.h"
#include "saving/static_container.h"

namespace shopfloor_fuzz {

using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::StaticContainer;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;

void ReadSaveInput(std::span<const std::uint8_t> bytes) {
  try {
    Nrbf::Stream stream = Nrbf::ReadStream(bytes, "fuzz.save");
    (void)Nrbf::StreamToJson(stream).dump(2);
  } catch (const engine::Exception&) {
  }
  // A separate try block, so bytes refused by the stream reader still reach the deserializer.
  try {
    StaticContainer container;
    container.DeserializeWithoutType(BinarySerializer().Deserialize(bytes, "fuzz.save"));
  } catch (const engine::Exception&) {
  }
}

}  // namespace shopfloor_fuzz
