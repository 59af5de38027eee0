// Purchasable content: everything the player buys (an area, a shelf, a producer, a desk, a
// capacity upgrade) is an object with a price and a saved progress toward it. Paying adds to
// the progress; the content opens when the progress reaches the price, plays its own effect
// (OnOpen) and tells every receiver on its object and below it. At the level's restoring pass
// the same receivers hear whether it was bought (OnContentLoaded), which is how a level starts
// with its bought fixtures switched on.
//
// Decisions:
// - Receivers are collected at the first load, active or not, and held as weak references to
//   their components: a receiver destroyed meanwhile is skipped, never called.
// - Besides its own object, content may name other roots of the level (_receiverRoots) whose
//   receivers belong to it too: a level keeps its fixtures under one root and its progression
//   under another, and the bought shelf is then told without being moved below its content.
// - A banknote's amount counts when it is paid, not when it arrives; whether that payment
//   completed the price is decided then too, so of several notes in flight only the one that
//   completed the price opens the content on its arrival.
// - The content's position, not a captured pointer, is the flight's target, read through a weak
//   reference: a note still flying when the content is destroyed stops where the content was.
// - A price that is not positive is an authoring error (logged when the object awakes); such
//   content counts as opened.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/guid_field.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "game/common/openable_content.h"
#include "game/common/savable_object.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class OpenableContent : public engine::Component,
                        public IOpenableContent,
                        public Saving::ISavableObject,
                        public Saving::IGuidValidator {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_guid", &OpenableContent::_guid)
        .Add("_price", &OpenableContent::_price)
        .Add("_receiverRoots", &OpenableContent::_receiverRoots);
  }

  std::int32_t ProgressGoal() const override { return _price; }
  std::int32_t CurrentProgress() const override { return _currentProgress; }
  float ProgressNormalized() const override;
  bool IsOpened() const override { return _savedOpenState || ProgressNormalized() >= 1; }
  engine::Event<>& onOpen() override { return _onOpen; }
  bool AddToOpenProgress(std::int32_t amount) override;
  bool AddToOpenProgress(std::int32_t amount, engine::Object* item, std::function<void()> onComplete) override;
  void Load(std::int32_t progress, bool isOpened) override;

  corvane::Saving::Runtime::Value ExtractSave() override;
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override;
  std::string GetGUID() const override { return _guid.Value(); }
  engine::Object* ReferenceGuidValidation() override { return this; }
  void FixGuid() override;

  [[nodiscard]] std::size_t ReceiverCount() const { return _receivers.size(); }
  // Authoring from code.
  void Setup(const std::string& guid, std::int32_t price, std::vector<engine::GameObject*> receiverRoots = {}) {
    _guid = corvane::Common::Runtime::GUIDField(guid, "", false);
    _price = price;
    _receiverRoots.clear();
    for (engine::GameObject* root : receiverRoots) _receiverRoots.emplace_back(root);
  }

 protected:
  void Awake() override;
  virtual void OnOpen() = 0;
  virtual void OnLoaded() = 0;

 private:
  void OnOpen_Internal();
  void CollectReceivers();
  template <class F>
  void ForEachReceiver(F&& visit);

  corvane::Common::Runtime::GUIDField _guid;
  std::int32_t _price = 0;
  std::vector<engine::Ref<engine::GameObject>> _receiverRoots;
  bool _savedOpenState = false;
  std::int32_t _currentProgress = 0;
  bool _receiversCollected = false;
  std::vector<engine::Ref<engine::Component>> _receivers;
  engine::Event<> _onOpen;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
