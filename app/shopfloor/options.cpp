/*
 * Turns the argument list into an Options value or a single error message. ParseOptions() walks
 * the arguments once, takes values through a shared helper and hands numbers to strict parsers
 * that must consume the whole text. The first bad argument ends the walk, and rules that span
 * several options are checked afterwards, when their order no longer matters.
 */
#include "app/shopfloor/options.h"

#include <charconv>
#include <cmath>

namespace shopfloor {
namespace {

// from_chars stops at the first character it cannot use, so the end check is what rejects "12x".
// Empty text, leading spaces, a plus sign and values too large for an int fail as well.
bool ParseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars accepts "inf" and "nan", which would pass or confuse the range checks of callers,
  // so they are refused here.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The unsigned type sets the range: "-1" does not parse and 4294967296 is out of range, while 0 is
// a valid seed.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides positive.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  // Splits at the first x, so "540x960" gives 540 and 960, while "5x4x3" fails because "4x3" is
  // not a whole number. The outputs may already be written when this returns false.
  return x != std::string::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0;
}

// "X0,Y0,X1,Y1" or "X0,Y0,X1,Y1,SECONDS" (SECONDS positive).
bool ParseDrag(const std::string& text, std::array<double, 5>& out) {
  out = {0, 0, 0, 0, 0};
  std::size_t start = 0, count = 0;
  // Reads one number per pass and ends at the last comma. For "10,20,30,40" the fourth pass finds
  // no comma and leaves count at 4, with out[4] still 0 to mean that no duration was given. An
  // empty part, as in "1,,3,4", fails in ParseDouble.
  while (count < 5) {
    std::size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!ParseDouble(part, out[count++])) return false;
    if (comma == std::string::npos) break;
    start = comma + 1;
    // A comma after the fifth number means more text follows, so the input is refused rather than
    // cut short.
    if (count == 5) return false;
  }
  return (count == 4 || (count == 5 && out[4] > 0));
}

}  // namespace

// The path is a macro fixed when the program is built, so it does not depend on the working
// directory.
std::filesystem::path DefaultContentFolder() { return SHOPFLOOR_SOURCE_CONTENT; }

const char* UsageText() {
  return "usage: shopfloor [options]\n"
         "  --headless         run without a window\n"
         "  --bot              let the autopilot play\n"
         "  --bot-trace        --bot, printing each goal the autopilot chooses\n"
         "  --debug-panel      start with the debug panel shown (F1 toggles it)\n"
         "  --seconds N        stop after N seconds of game time\n"
         "  --frames N         stop after N frames\n"
         "  --data-dir DIR     where the saves go (default: $XDG_DATA_HOME/shopfloor,\n"
         "                     else ~/.local/share/shopfloor)\n"
         "  --content DIR      content folder (default: the content of the source tree)\n"
         "  --scene NAME       first scene (default: the scene of build index 0)\n"
         "  --screenshot FILE  write the last frame as PNG (needs a window)\n"
         "  --analytics-log FILE  write each analytics event as a JSON line to FILE in the\n"
         "                     data folder\n"
         "  --seed N           seed the random numbers and identities (0 to 4294967295), so that\n"
         "                     a bounded headless run repeats exactly\n"
         "  --report FILE      write the economy report (JSON) when the run ends\n"
         "  --size WxH         window size (default: 9:16, up to 540x960, fitting the screen)\n"
         "  --drag X0,Y0,X1,Y1[,S]  after half a second, press at (X0, Y0) (window units from the\n"
         "                     top-left), slide to (X1, Y1) over a quarter second and hold; let go\n"
         "                     S seconds after the press\n"
         "  --help, -h         show this text\n"
         "Without --seconds or --frames a run goes on until the window is closed or Ctrl+C;\n"
         "a headless one then runs in real time, a bounded one as fast as it can.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Returns a copy of the result with the message set; options read before the error keep their
  // values, so callers must test error first.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i past the value so that the loop does not read it as an option. The next argument
    // is taken whatever it looks like: "--scene --bot" names a scene "--bot".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--bot-trace") {
      // Tracing implies the autopilot, so --bot need not be given as well.
      o.bot = o.botTrace = true;
    } else if (a == "--debug-panel") {
      o.debugPanel = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a later bad argument still produces an error.
      o.help = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return fail("--seconds needs a number");
      if (!ParseDouble(v, s) || s <= 0) return fail("--seconds needs a positive number, not '" + v + "'");
      o.seconds = s;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v)) return fail("--frames needs a number");
      if (!ParseInt(v, n) || n <= 0) return fail("--frames needs a positive whole number, not '" + v + "'");
      o.frames = n;
    } else if (a == "--seed") {
      std::uint32_t seed = 0;
      if (!value(v)) return fail("--seed needs a number");
      if (!ParseSeed(v, seed)) return fail("--seed needs a whole number from 0 to 4294967295, not '" + v + "'");
      o.seed = seed;
    } else if (a == "--data-dir" || a == "--content" || a == "--screenshot" || a == "--scene" ||
               a == "--analytics-log" || a == "--report") {
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      // The reference a still names the option here, although value() has moved i on to its value.
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--content") o.content = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--scene") o.scene = v;
      if (a == "--analytics-log") o.analyticsLog = v;
      if (a == "--report") o.report = v;
    } else if (a == "--drag") {
      std::array<double, 5> drag{};
      if (!value(v) || !ParseDrag(v, drag)) return fail("--drag needs X0,Y0,X1,Y1 or X0,Y0,X1,Y1,SECONDS");
      o.drag = drag;
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--size needs WIDTHxHEIGHT, for example 540x960");
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Tested after the loop so that the conflict is found whichever option came first.
  if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs a window; it cannot be combined with --headless");
  if (o.headless && o.drag) return fail("--drag needs a window; it cannot be combined with --headless");
  return result;
}

}  // namespace shopfloor
