# The game's libraries in their one order: each may use only those before it, and a call the
# other way goes through a contract in game/common. Shared libraries cannot link in a cycle,
# and game libraries link with --no-undefined, so a use of a later library fails to link.
set(SHOPFLOOR_GAME_ORDER common saving camera inventory characters interactions tutorial customers ui integrations)

# shopfloor_check_game_deps(<area> <deps...>): refuses a dependency on a game library that is
# not before <area> in the order.
function(shopfloor_check_game_deps area)
  list(FIND SHOPFLOOR_GAME_ORDER ${area} own)
  if(own LESS 0)
    message(FATAL_ERROR "game/${area}: not in the game library order (${SHOPFLOOR_GAME_ORDER})")
  endif()
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^game_(.+)$")
      list(FIND SHOPFLOOR_GAME_ORDER ${CMAKE_MATCH_1} index)
      if(index LESS 0 OR NOT index LESS own)
        message(FATAL_ERROR "game/${area} may not use ${dep}: only libraries before it in the order (${SHOPFLOOR_GAME_ORDER})")
      endif()
    endif()
  endforeach()
endfunction()
