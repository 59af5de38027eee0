// Purchasable content and the objects that belong to it meet through these two contracts: the
// content is paid for in progress and opens at its goal; receivers learn whether it is bought.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace Game::Scripts::Runtime {

class IOpenableContent {
 public:
  virtual ~IOpenableContent() = default;
  virtual std::int32_t ProgressGoal() const = 0;
  virtual std::int32_t CurrentProgress() const = 0;
  virtual float ProgressNormalized() const = 0;
  virtual bool IsOpened() const = 0;
  virtual engine::Event<>& onOpen() = 0;
  // Both return whether the content is opened after the addition; the first refuses (false,
  // nothing changes) when it is opened already.
  virtual bool AddToOpenProgress(std::int32_t amount) = 0;
  // The paid amount counts at once and travels as item (a flying banknote, may be null);
  // onComplete runs when it has arrived. The content opens when the item that completed the
  // price arrives.
  virtual bool AddToOpenProgress(std::int32_t amount, engine::Object* item, std::function<void()> onComplete) = 0;
  virtual void Load(std::int32_t progress, bool isOpened) = 0;
  virtual std::string GetGUID() const = 0;
};

class IOpenableContentReceiver {
 public:
  virtual ~IOpenableContentReceiver() = default;
  virtual void OnContentOpened() = 0;
  virtual void OnContentLoaded(IOpenableContent* openableContent) = 0;
};

}  // namespace Game::Scripts::Runtime
