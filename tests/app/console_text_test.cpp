#include <gtest/gtest.h>

#include "app/shopfloor/console_text.h"

namespace {

TEST(ConsoleTextTest, StripsMarkupAndEmptyLines) {
  struct Case {
    const char* text;
    const char* console;
  } cases[] = {
      {"<b><color=yellow>LevelsManager</color></b>: After level loaded", "LevelsManager: After level loaded"},
      {"<color=#ff8000><b>x</b></color> <i>y</i> <size=20>z</size>", "x y z"},
      // Saves list their files one a line and end with an empty one.
      {"SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nProgress\n", "SaveSystem: Next Saves is saved:\nSTATIC_CONTAINER\nProgress"},
      {"a\n\n  \nb", "a\nb"},
      // Angle brackets that are not markup stay.
      {"<none> and a < b > c", "<none> and a < b > c"},
      {"<bold> <colour=red> </b=1> <b", "<bold> <colour=red> </b=1> <b"},
      {"<b></b>\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shopfloor::ConsoleText(c.text), c.console) << c.text;
}

}  // namespace
