// The console's rows as the debug panel lays them out: a log entry without a stack trace takes
// one line (its closing markup sits on a line of its own and shows nothing); one with a trace
// takes a line more; only the rows inside the view are laid out.
#include "app/shopfloor/console_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/element.h"
#include "debug/logger.h"

namespace {
using corvane::Core::Runtime::Debugging::ListView;
using corvane::Core::Runtime::Debugging::Logger;

std::string Entry(const std::string& message, const std::string& trace = "") {
  return Logger::Format(engine::LogType::Message, message, trace, !trace.empty(), "12:00:00");
}

TEST(ConsoleRowsTest, EachEntryIsAsTallAsTheLinesItShows) {
  std::vector<std::string> rows = {Entry("LEVEL START EVENT"), Entry("a"), Entry("b", "at Shelf.Put"), Entry("c")};
  ListView list([&]() -> const std::vector<std::string>& { return rows; });
  shopfloor::ConsoleRows layout;
  layout.Update(list);
  ASSERT_EQ(layout.Count(), 4u);
  EXPECT_EQ(layout.Text(0), "[12:00:00 I] \"LEVEL START EVENT\"");
  EXPECT_EQ(layout.Text(2), "[12:00:00 I] \"b\"\nat Shelf.Put");
  const float tops[] = {0, 1, 2, 4};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(layout.Top(i), tops[i]) << "row " << i;
  EXPECT_EQ(layout.TotalLines(), 5);

  struct Case {
    float scroll, height;
    std::pair<std::size_t, std::size_t> rows;
  } views[] = {{0, 1, {0, 1}}, {0.5f, 1, {0, 2}}, {1, 2, {1, 3}}, {3, 1, {2, 3}}, {4, 10, {3, 4}}, {5, 2, {4, 4}}};
  for (const Case& v : views) EXPECT_EQ(layout.Visible(v.scroll, v.height), v.rows) << v.scroll << " " << v.height;

  // A new entry once the console is full replaces the oldest: same count, measured again.
  rows.erase(rows.begin());
  rows.push_back(Entry("d", "at Desk.Serve"));
  list.Refresh();
  layout.Update(list);
  EXPECT_EQ(layout.Text(0), "[12:00:00 I] \"a\"");
  EXPECT_EQ(layout.TotalLines(), 6);
}

TEST(ConsoleRowsTest, AnEmptyConsoleHasNoRows) {
  std::vector<std::string> rows;
  ListView list([&]() -> const std::vector<std::string>& { return rows; });
  shopfloor::ConsoleRows layout;
  layout.Update(list);
  EXPECT_EQ(layout.TotalLines(), 0);
  EXPECT_EQ(layout.Visible(0, 10), (std::pair<std::size_t, std::size_t>{0, 0}));
}

}  // namespace
