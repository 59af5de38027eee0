# cmake -DAREA=<area> -DDEPS=<a;b> -P cmake/check_game_deps.cmake: runs the game library
# order check on its own (the test suite uses it to show that a wrong order is refused).
include(${CMAKE_CURRENT_LIST_DIR}/game_order.cmake)
shopfloor_check_game_deps(${AREA} ${DEPS})
