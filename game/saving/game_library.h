// The library name stored with the game's own record classes.
#pragma once

namespace Game::Scripts::Runtime::Saving {

inline constexpr const char* GAME_LIBRARY = "Game.Scripts.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace Game::Scripts::Runtime::Saving
