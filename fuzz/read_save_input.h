// Fuzzing of the save read path. ReadSaveInput does with one input what the game and
// shopfloor-save do with a save file: read the stream, bind it with the allow-list, load it
// into a key-value save, and print the stream as JSON. Every refusal is an engine::Exception;
// anything else (another exception, a crash, a sanitizer report, running out of memory) is a
// fault. The fuzzer (save_read_fuzzer.cpp, built by `scripts/setup --fuzz`) and the saving
// tests (which replay fuzz/corpus and fuzz/reproducers) both call it.
#pragma once

#include <cstdint>
#include <span>

namespace shopfloor_fuzz {

void ReadSaveInput(std::span<const std::uint8_t> bytes);

}  // namespace shopfloor_fuzz
