// The allow-list entries of a level's save: the six record classes of the level's savable
// objects, under their stored names in the game's library. They are all registered here, beside
// the level save, so that a level's entry reads whole whichever areas of the game are linked.
#include "game/saving/cashed_amount_container_save.h"
#include "game/saving/game_library.h"
#include "game/saving/item_maker_save.h"
#include "game/saving/openable_content_save.h"
#include "game/saving/start_items_pack_save.h"
#include "game/saving/stockpile_save.h"
#include "game/saving/stockpile_tutorial_save.h"
#include "saving/binder/codec.h"

namespace Game::Scripts::Runtime::Saving {

SAVING_REGISTER_CLASS_ONLY(InventorySystem::StockpileSave, "Game.Scripts.Runtime.InventorySystem.StockpileSave", GAME_LIBRARY);
SAVING_REGISTER_CLASS_ONLY(Interactions::ItemMakerSave, "Game.Scripts.Runtime.Interactions.ItemMakerSave", GAME_LIBRARY);
SAVING_REGISTER_CLASS_ONLY(Interactions::StartItemsPackSave, "Game.Scripts.Runtime.Interactions.StartItemsPackSave", GAME_LIBRARY);
SAVING_REGISTER_CLASS_ONLY(Interactions::CashedAmountContainerSave, "Game.Scripts.Runtime.Interactions.CashedAmountContainerSave",
                      GAME_LIBRARY);
SAVING_REGISTER_CLASS_ONLY(Interactions::Openable::OpenableContentSave,
                      "Game.Scripts.Runtime.Interactions.Openable.OpenableContentSave", GAME_LIBRARY);
SAVING_REGISTER_CLASS_ONLY(Tutorial::StockpileTutorialSave, "Game.Scripts.Runtime.Tutorial.StockpileTutorialSave", GAME_LIBRARY);

}  // namespace Game::Scripts::Runtime::Saving
