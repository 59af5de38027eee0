// A zone that plays authored tweens while characters stand in it: the enter tweens when the
// first admitted character comes in, the exit tweens when the last one leaves. The white list
// admits the player, bots, or (all bits set) everybody.
//
// Decision: bots are the characters without the Player module (customers and the cashier
// assistant; the store has no other characters).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/ordered_map.h"
#include "game/common/character_feedback.h"
#include "tweening/authoring/tween_runner_base.h"

namespace Game::Scripts::Runtime::Characters {

enum class WhiteList : std::int32_t { Disable = 0, Player = 2, Bot = 4, Everything = -1 };

class TweenCharacterFeedback : public engine::Component, public ICharacterFeedback {
 public:
  using Runners = std::vector<engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase>>;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_whiteList", &TweenCharacterFeedback::_whiteList)
        .Add("_enterTween", &TweenCharacterFeedback::_enterTween)
        .Add("_exitTween", &TweenCharacterFeedback::_exitTween);
  }

  void Setup(WhiteList whiteList, Runners enterTween, Runners exitTween) {
    _whiteList = whiteList;
    _enterTween = std::move(enterTween);
    _exitTween = std::move(exitTween);
  }

  void OnCharacterEnter(Character* character) override;
  void OnCharacterExit(Character* character) override;
  [[nodiscard]] std::size_t Inside() const { return _characters.Count(); }

 private:
  bool IsAdmitted(Character* character) const;

  WhiteList _whiteList = WhiteList::Everything;
  Runners _enterTween;
  Runners _exitTween;
  engine::OrderedSet<Character*> _characters;
};

}  // namespace Game::Scripts::Runtime::Characters
