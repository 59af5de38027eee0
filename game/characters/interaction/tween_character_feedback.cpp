/*
 * Filters characters by the white list and keeps the admitted ones in a set, whose changes between
 * empty and occupied drive the two groups of tweens. Each group is stopped before the opposite one
 * runs.
 */
#include "game/characters/interaction/tween_character_feedback.h"

#include "engine/type_registration.h"
#include "game/characters/player/player.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(TweenCharacterFeedback, "TweenCharacterFeedback");

namespace {
void StopAll(const TweenCharacterFeedback::Runners& runners) {
  for (const auto& runner : runners)
    if (auto* r = runner.Get()) r->Stop();
}
void RunAll(const TweenCharacterFeedback::Runners& runners) {
  for (const auto& runner : runners)
    if (auto* r = runner.Get()) r->Run();
}
}  // namespace

bool TweenCharacterFeedback::IsAdmitted(Character* character) const {
  if (!character) return false;
  auto flags = static_cast<std::uint32_t>(_whiteList);
  if (flags == 0xFFFFFFFFu) return true;
  bool isPlayer = character->HasModule<Player>();
  // Player is bit 2 and Bot is bit 4, so a value of 6 admits both kinds. With 4 alone a player
  // fails both tests and is turned away.
  if ((flags & static_cast<std::uint32_t>(WhiteList::Player)) && isPlayer) return true;
  return (flags & static_cast<std::uint32_t>(WhiteList::Bot)) && !isPlayer;
}

void TweenCharacterFeedback::OnCharacterEnter(Character* character) {
  if (!IsAdmitted(character)) return;
  // Tested before the character is added, so only the first arrival plays the tweens.
  if (_characters.Empty()) {
    StopAll(_exitTween);
    RunAll(_enterTween);
  }
  _characters.Add(character);
}

void TweenCharacterFeedback::OnCharacterExit(Character* character) {
  if (!IsAdmitted(character)) return;
  // An exit by a character that was not in the set changes nothing, even when the set is already
  // empty.
  if (!_characters.Remove(character) || !_characters.Empty()) return;
  StopAll(_enterTween);
  RunAll(_exitTween);
}

}  // namespace Game::Scripts::Runtime::Characters
