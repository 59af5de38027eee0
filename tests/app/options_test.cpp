/*
 * Checks how a list of arguments becomes options plus an error text: a good command line leaves
 * the error empty and fills the fields, a bad one gives an exact message. Tests that read fields
 * assert the empty error first, so a failed parse ends them before a value is looked at.
 */
#include <gtest/gtest.h>

#include "app/shopfloor/options.h"

namespace {
using shopfloor::ParseOptions;

TEST(OptionsTest, ReadsEveryOption) {
  // --screenshot and --drag are left out because --headless refuses both.
  auto parsed = ParseOptions({"--headless", "--bot", "--seconds", "2.5", "--frames", "30", "--data-dir", "/tmp/d",
                              "--content", "c", "--scene", "Shop", "--size", "320x200", "--analytics-log", "events.jsonl",
                              "--seed", "4294967295", "--report", "r.json"});
  ASSERT_EQ(parsed.error, "");
  const auto& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.bot);
  // 2.5 is exact in binary, so plain equality needs no tolerance.
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.content, "c");
  EXPECT_EQ(o.scene, "Shop");
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 200);
  EXPECT_EQ(o.analyticsLog, "events.jsonl");
  // The largest 32-bit unsigned value; one more is refused in the bad command lines.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.report, "r.json");
}

TEST(OptionsTest, ReadsAScriptedDrag) {
  auto held = ParseOptions({"--drag", "270,700,400,700"});
  ASSERT_EQ(held.error, "");
  // Four numbers leave the fifth at 0, no release time. A typed 0 is refused, so the two cannot be
  // confused.
  EXPECT_EQ(*held.options.drag, (std::array<double, 5>{270, 700, 400, 700, 0}));
  auto released = ParseOptions({"--drag", "10.5,20,30,40,2"});
  ASSERT_EQ(released.error, "");
  EXPECT_EQ((*released.options.drag)[4], 2);
}

TEST(OptionsTest, Defaults) {
  auto parsed = ParseOptions({});
  ASSERT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_FALSE(parsed.options.frames.has_value());
  EXPECT_FALSE(parsed.options.seconds.has_value());
  EXPECT_EQ(parsed.options.content, shopfloor::DefaultContentFolder());
  // Only the default has to be absolute; a folder given by hand, such as "c", is kept as typed.
  EXPECT_TRUE(parsed.options.content.is_absolute());
  EXPECT_TRUE(parsed.options.dataDir.empty());
  EXPECT_TRUE(parsed.options.screenshot.empty());
  // Absent rather than 0, since 0 is within the range a seed may have.
  EXPECT_FALSE(parsed.options.seed.has_value());
  EXPECT_TRUE(parsed.options.report.empty());
  EXPECT_EQ(parsed.options.width, 0);  // fit the display
  EXPECT_EQ(parsed.options.height, 0);
}

TEST(OptionsTest, RejectsBadCommandLines) {
  // The whole argument has to be a number: 12x fails although it starts with one, and inf fails
  // although it can be read as a floating-point value. An empty path gets the same wording as a
  // missing one.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
      {{"--frames", "12x"}, "--frames needs a positive whole number, not '12x'"},
      {{"--seconds", "-1"}, "--seconds needs a positive number, not '-1'"},
      {{"--seconds", "inf"}, "--seconds needs a positive number, not 'inf'"},
      {{"--content"}, "--content needs a value"},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", "7.5"}, "--seed needs a whole number from 0 to 4294967295, not '7.5'"},
      {{"--report", ""}, "--report needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a value"},
      {{"--analytics-log"}, "--analytics-log needs a value"},
      {{"--size", "100"}, "--size needs WIDTHxHEIGHT, for example 540x960"},
      {{"--size", "0x100"}, "--size needs WIDTHxHEIGHT, for example 540x960"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; it cannot be combined with --headless"},
      {{"--drag", "1,2,3"}, "--drag needs X0,Y0,X1,Y1 or X0,Y0,X1,Y1,SECONDS"},
      {{"--drag", "1,2,3,4,0"}, "--drag needs X0,Y0,X1,Y1 or X0,Y0,X1,Y1,SECONDS"},
      {{"--drag", "1,2,3,4,5,6"}, "--drag needs X0,Y0,X1,Y1 or X0,Y0,X1,Y1,SECONDS"},
      {{"--headless", "--drag", "1,2,3,4"}, "--drag needs a window; it cannot be combined with --headless"},
  };
  for (const auto& c : cases) {
    // front() needs at least one argument in each case. Several cases share their first argument,
    // so the expected message tells them apart.
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(ParseOptions(c.args).error, c.error);
  }
}

}  // namespace
