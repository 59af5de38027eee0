// libFuzzer entry over the save read path (see read_save_input.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/read_save_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shopfloor_fuzz::ReadSaveInput({data, size});
  return 0;
}
