// Purchasable content that a test opens by hand: `opened` is all its state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/event.h"
#include "game/common/openable_content.h"

namespace testing_support {

class FakeOpenableContent : public Game::Scripts::Runtime::IOpenableContent {
 public:
  bool opened = false;
  std::int32_t goal = 1;
  std::string guid = "content";

  std::int32_t ProgressGoal() const override { return goal; }
  // Progress is all or nothing: with a goal of 5 it reads 0 while closed and 5 once opened.
  std::int32_t CurrentProgress() const override { return opened ? goal : 0; }
  float ProgressNormalized() const override { return opened ? 1.0f : 0.0f; }
  bool IsOpened() const override { return opened; }
  engine::Event<>& onOpen() override { return _onOpen; }
  bool AddToOpenProgress(std::int32_t) override { return opened; }
  // The amount is ignored and the callback is not called; a test that needs progress sets opened
  // itself.
  bool AddToOpenProgress(std::int32_t, engine::Object*, std::function<void()>) override { return opened; }
  // Takes over the flag only; the saved progress is dropped and onOpen is not raised.
  void Load(std::int32_t, bool isOpened) override { opened = isOpened; }
  std::string GetGUID() const override { return guid; }

 private:
  engine::Event<> _onOpen;
};

}  // namespace testing_support
