// The include-graph check: the repository's arrows run one way, and a tree with an arrow the
// wrong way fails the check and names it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means that the pipe did not open or that the command did not exit normally;
// output holds standard output and standard error together.
struct CheckResult {
    int exitCode = -1;
    std::string output;
};

// Without the variable the script is looked up from the working directory, so the tests must then
// run from the repository root.
std::string SourceDir() {
    const char* dir = std::getenv("KAIYO_SOURCE_DIR");
    return dir ? dir : ".";
}

// The arguments reach the shell as they are, so a caller that passes a path quotes it itself.
CheckResult RunCheck(const std::string& arguments) {
    const std::string command =
        "python3 '" + SourceDir() + "/scripts/check-includes' " + arguments + " 2>&1";
    CheckResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    // fgets takes at most 511 characters at a time; a longer line arrives in pieces, which the
    // appends join again.
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) result.output += chunk.data();
    // pclose waits for the command and returns a wait status, not an exit code. A shell that
    // cannot find python3 still exits normally, with 127.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(CheckIncludesTest, TheRepositoryIncludesRunOneWay) {
    const CheckResult result = RunCheck("--quiet");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

// The name becomes part of both a folder name and a test name, so it must be unique and keep to
// letters, digits and underscores.
struct PlantedTree {
    std::string name;
    // (file, the file it includes)
    std::vector<std::pair<std::string, std::string>> includes;
    std::string wrongArrow;  // empty: the tree passes
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlantedTree; otherwise a failure would show the struct as raw bytes.
void PrintTo(const PlantedTree& tree, std::ostream* out) {
    *out << tree.name;
}

class CheckIncludesTreeTest : public testing::TestWithParam<PlantedTree> {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. Ids are reused, so a folder left by an aborted
        // run is removed first.
        root_ = fs::temp_directory_path() /
                ("kaiyo-check-includes-" + GetParam().name + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& file, const std::string& included) {
        const fs::path path = root_ / file;
        fs::create_directories(path.parent_path());
        // Appending lets a file stand in several pairs and collect one include from each. The
        // temporary stream closes at the end of the statement, so the text is on disk before the
        // script runs.
        std::ofstream(path, std::ios::app) << "#include \"" << included << "\"\n";
        const fs::path target = root_ / included;
        fs::create_directories(target.parent_path());
        // Opening in append mode creates the included file empty, but keeps the lines of one that
        // was already written.
        std::ofstream(target, std::ios::app);
    }

    fs::path root_;
};

TEST_P(CheckIncludesTreeTest, FailsOnlyOnAnArrowTheWrongWay) {
    for (const auto& [file, included] : GetParam().includes) Write(file, included);
    const CheckResult result = RunCheck("--quiet --root '" + root_.string() + "'");
    if (GetParam().wrongArrow.empty()) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
    } else {
        // Exactly 1 is expected, so a missing interpreter (127) does not pass as a found arrow. An
        // uncaught Python exception also exits with 1, hence the search for the message.
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(GetParam().wrongArrow), std::string::npos) << result.output;
    }
}

// The number in a message counts the includes along that arrow. One arrow between two engine
// services passes, as from nav to physics in the first tree; the last tree has one each way and
// fails.
INSTANTIATE_TEST_SUITE_P(
    Trees, CheckIncludesTreeTest,
    testing::Values(PlantedTree{"downward",
                                {{"game/restaurant/service/a.cpp", "game/restaurant/floor/b.h"},
                                 {"game/diving/c.cpp", "game/restaurant/service/a.h"},
                                 {"game/framework/d.cpp", "engine/core/e.h"},
                                 {"engine/nav/f.cpp", "engine/physics/g.h"}},
                                ""},
                    PlantedTree{"framework_knows_the_restaurant",
                                {{"game/framework/a.cpp", "game/restaurant/floor/b.h"}},
                                "game/framework -> game/restaurant/floor (1): runs upward"},
                    PlantedTree{
                        "floor_knows_the_service",
                        {{"game/restaurant/floor/a.cpp", "game/restaurant/service/b.h"}},
                        "game/restaurant/floor -> game/restaurant/service (1): runs upward"},
                    PlantedTree{"restaurant_knows_the_dive",
                                {{"game/restaurant/service/a.cpp", "game/diving/b.h"}},
                                "game/restaurant/service -> game/diving (1): runs upward"},
                    PlantedTree{"core_knows_a_service",
                                {{"engine/core/a.cpp", "engine/physics/b.h"}},
                                "engine/core -> engine/physics (1): runs upward"},
                    PlantedTree{"engine_knows_the_game",
                                {{"engine/ui/a.cpp", "game/framework/b.h"}},
                                "engine/ui -> game/framework (1): runs upward"},
                    PlantedTree{"component_knows_the_content",
                                {{"game/extras/a.cpp", "game/content/b.h"}},
                                "game/extras -> game/content (1): runs upward"},
                    PlantedTree{"services_know_each_other",
                                {{"engine/ui/a.cpp", "engine/render/b.h"},
                                 {"engine/render/c.cpp", "engine/ui/d.h"}},
                                "engine/render <-> engine/ui (1 and 1): include each other"}),
    [](const testing::TestParamInfo<PlantedTree>& info) { return info.param.name; });

}  // namespace
