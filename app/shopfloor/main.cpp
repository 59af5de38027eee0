// shopfloor: the game, in a window or headless. See options.cpp for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/shopfloor/options.h"
#include "app/shopfloor/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  shopfloor::ParsedOptions parsed = shopfloor::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "shopfloor: " << parsed.error << "\n" << shopfloor::UsageText();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << shopfloor::UsageText();
    return 0;
  }
  return shopfloor::Run(parsed.options, std::cout, std::cerr);
}
