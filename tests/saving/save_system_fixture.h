// A driver with a save system built in code: saveables A and B holding string lists, and
// helpers to read the files the system writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "saving/save_system.h"
#include "saving/saveable.h"
#include "saving/static_container.h"
#include "tests/testing/driver_fixture.h"

namespace saving_tests {

// Falls back to the single entry "default", so a test can tell a reset saveable from one that
// holds an empty list or stored data.
class ListSave : public corvane::Saving::Runtime::Saveable<std::vector<std::string>> {
 public:
  void LoadDefault() override { _file = {"default"}; }
  std::vector<std::string>& Data() { return _file; }
};

class SaveSystemTest : public testing_support::DriverTest {
 protected:
  using SaveSystem = corvane::Saving::Runtime::SaveSystem;
  using SaveID = corvane::Saving::Runtime::SaveID;

  // The system is built after the base fixture is up. A and B are made here but not listed, so a
  // test picks its saveables with ListSaves before it calls Init.
  void SetUp() override {
    DriverTest::SetUp();
    system = std::make_unique<SaveSystem>();
    system->SetName("Saves");
    a = MakeSave("A");
    b = MakeSave("B");
  }
  // The system goes first, while the driver is still up and the saveables in owned, whose raw
  // pointers it was given, still exist.
  void TearDown() override {
    system.reset();
    DriverTest::TearDown();
  }

  // The returned pointer stays valid when owned grows, because the vector moves its unique_ptrs
  // and not the saves they point to.
  ListSave* MakeSave(const std::string& id) {
    auto save = std::make_unique<ListSave>();
    save->SetSaveID(SaveID(id));
    save->SetName(id + "_asset");
    ListSave* raw = save.get();
    owned.push_back(std::move(save));
    return raw;
  }
  void ListSaves(std::initializer_list<ListSave*> saves) {
    for (ListSave* s : saves) system->Saves().emplace_back(s);
  }
  // For example, SavePath("save", "A") gives DataDir/saves/save/A.save, with forward slashes so
  // that it can be compared with logged paths.
  std::string SavePath(const std::string& folder, const std::string& id) const {
    return (driver->DataDir() / "saves" / folder / (id + ".save")).generic_string();
  }
  // Whether a log line contains the text.
  bool Logged(const std::string& text) const {
    for (const auto& line : log.Texts())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // A file that cannot be opened gives an empty vector, not an error.
  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::unique_ptr<SaveSystem> system;
  std::vector<std::unique_ptr<ListSave>> owned;
  ListSave* a = nullptr;
  ListSave* b = nullptr;
};

}  // namespace saving_tests
