// The two levels' purchases in the order their spots are shown, with their prices: what the
// level tests buy and what the autopilot's report must list.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// One purchase: the spot's name and its price. The name does not fix the price, since Milk Shelf
// costs 20 in level one and 25 in level two, so look a purchase up within its own level's list.
struct StorePurchase {
  std::string spot;
  int price;
};

// Twelve purchases, 1600 in all. Prices do not rise steadily (Juice Press at 50 comes before Juice
// Shelf at 40), so sorting by price would lose the order.
inline const std::vector<StorePurchase>& LevelOnePurchases() {
  // Built on the first call and shared by every later one, so the returned reference stays valid
  // until static objects are destroyed at exit.
  static const std::vector<StorePurchase> order = {{"Milk Shelf", 20},
                                              {"Juice Press", 50},
                                              {"Juice Shelf", 40},
                                              {"Bigger Stack I", 80},
                                              {"Staircase", 120},
                                              {"Upper Floor", 160},
                                              {"Oven", 100},
                                              {"Bread Shelf", 100},
                                              {"Cash Desk B", 180},
                                              {"Cashier Assistant", 200},
                                              {"Bigger Stack II", 250},
                                              {"Open the Next Store", 300}};
  return order;
}

// Seventeen purchases, 3125 in all, held in a static list in the same way. Here each price is
// higher than the one before, from 25 up to 450.
inline const std::vector<StorePurchase>& LevelTwoPurchases() {
  static const std::vector<StorePurchase> order = {{"Milk Shelf", 25},
                                              {"Juice Press", 50},
                                              {"Juice Shelf", 60},
                                              {"Bigger Stack I", 70},
                                              {"Staircase", 100},
                                              {"Second Floor", 120},
                                              {"Oven", 130},
                                              {"Bread Shelf", 140},
                                              {"Cash Desk B", 170},
                                              {"Staircase II", 190},
                                              {"Top Floor", 210},
                                              {"Cheese Press", 230},
                                              {"Cheese Shelf", 250},
                                              {"Cashier Assistant", 280},
                                              {"Bigger Stack II", 310},
                                              {"Bigger Stack III", 340},
                                              {"Complete the Market Hall", 450}};
  return order;
}

}  // namespace testing_support
