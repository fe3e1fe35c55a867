// The game binary's --help, run as a process: its usage is the parser's own table, each row on a line of its own
// with its syntax and summary, the summaries in one column, and nothing shown as an option that the parser does not
// read.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/app/AppOptions.h"

namespace {

struct GameRun {
    int status = -1;
    std::vector<std::string> lines; // of stdout
};

GameRun RunGame(const std::string& arguments) {
    GameRun run;
    const std::string command = "'" + std::string(BT_GAME_BINARY) + "' " + arguments;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int waited = ::pclose(pipe);
    run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);)
        run.lines.push_back(line);
    return run;
}

TEST(UsageTest, HelpPrintsEveryRowOfTheParsersTableOnALineOfItsOwn) {
    const GameRun run = RunGame("--help");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), "Usage: bramble-tide [OPTION]...");
    std::string all;
    for (const std::string& line : run.lines)
        all += line + "\n";

    const std::vector<engine::AppOptions::Option>& table = engine::AppOptions::Table();
    ASSERT_FALSE(table.empty());
    std::size_t summaryColumn = 0;
    for (const engine::AppOptions::Option& row : table) {
        const std::string head = "  " + std::string(row.name) + (row.syntax[0] != '\0' ? " " : "") + row.syntax;
        const std::string summary = row.summary;
        ASSERT_FALSE(summary.empty()) << row.name;
        std::vector<std::string> found;
        for (const std::string& line : run.lines)
            if (line.rfind(head + " ", 0) == 0)
                found.push_back(line);
        ASSERT_EQ(found.size(), 1u) << row.name << " is not on exactly one line:\n" << all;
        // NAME SYNTAX, spaces, then the summary to the end of the line.
        const std::string& line = found.front();
        ASSERT_GE(line.size(), head.size() + 2 + summary.size()) << line;
        const std::size_t column = line.size() - summary.size();
        EXPECT_EQ(line.substr(column), summary) << line;
        EXPECT_EQ(line.substr(head.size(), column - head.size()).find_first_not_of(' '), std::string::npos) << line;
        if (summaryColumn == 0)
            summaryColumn = column;
        EXPECT_EQ(column, summaryColumn) << "the summaries stand in one column: " << line;
    }
    // Every line that shows an option is a row of the table.
    std::size_t optionLines = 0;
    for (const std::string& line : run.lines)
        if (line.rfind("  --", 0) == 0)
            ++optionLines;
    EXPECT_EQ(optionLines, table.size()) << all;
}

} // namespace
