// Designer data: a bad asset is refused with the file, the JSON path and the problem, and the
// shipped assets read cleanly.
#include <gtest/gtest.h>

#include "game/content/asset_file.h"
#include "game/content/level_scene.h"

namespace {

using game::content::AssetError;
using game::content::AssetFile;
using game::content::LevelShellData;

// Returns the refusal message, or "accepted" when the text reads. An exception of another type is
// not caught and fails the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        LevelShellData::FromAsset(AssetFile::FromText(text, "level_shell.json").root());
    } catch (const AssetError& e) {
        return e.what();
    }
    return "accepted";
}

// A small complete shell that the cases below spoil one piece at a time. Its colours appear as
// six-digit hex, eight-digit hex and a number array, so each form is read.
const char* const kShell = R"({
  "floor": {"size": [30, 44], "color": "#e8d9b5"},
  "sea": {"size": 240, "color": [0.2, 0.5, 0.7]},
  "camera": {"position": [0, 17, -15], "euler": [50, 0, 0], "field_of_view": 50},
  "sky": {"zenith": "#3d8fd9", "horizon": "#d4ecf5ff", "sea": "#2a7fa6"},
  "start_screen": {"title": "Kaiyo Kitchen", "prompt": "Tap",
                   "camera": {"position": [0, 8, -27], "euler": [12, 0, 0]}}
})";

TEST(AssetFile, TheShippedShellReads) {
    // Checks the real file loosely, so designers can change its values without touching the test.
    const LevelShellData d = LevelShellData::FromAsset(AssetFile::Load("level_shell.json").root());
    EXPECT_GT(d.floorSize.x, 0.0f);
    EXPECT_FALSE(d.title.empty());
}

TEST(AssetFile, ABadValueNamesTheFileThePathAndTheProblem) {
    // The unedited text must pass first; otherwise a case could fail for a reason other than its
    // own edit.
    EXPECT_EQ(ErrorOf(kShell), "accepted");
    // Replaces the first match only. "sea" is also a key inside "sky", but the top-level one comes
    // first, so the error is reported at $. The piece must occur in the text: with no match,
    // replace throws std::out_of_range.
    const auto with = [](const std::string& from, const std::string& to) {
        std::string text = kShell;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {with("[30, 44]", "[30, \"wide\"]"),
         "assets/level_shell.json: $.floor.size[1]: expected a number, found string \"wide\""},
        {with("[30, 44]", "[30, -1]"), "assets/level_shell.json: $.floor.size: must be positive"},
        {with("\"sea\"", "\"ocean\""), "assets/level_shell.json: $: missing \"sea\""},
        {with("#e8d9b5", "beige"), "assets/level_shell.json: $.floor.color: expected a colour"},
        {with("[0.2, 0.5, 0.7]", "[0.2, 0.5, 7]"),
         "assets/level_shell.json: $.sea.color[2]: expected a number from 0"},
        {with("\"field_of_view\": 50", "\"field_of_view\": 500"),
         "assets/level_shell.json: $.camera.field_of_view: expected a number from 10"},
        {with("[0, 17, -15]", "[0, 17]"),
         "assets/level_shell.json: $.camera.position: expected [x, y, z]"},
        {"{\"floor\": ", "assets/level_shell.json: not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the message is free to vary.
        EXPECT_EQ(ErrorOf(text).rfind(expected, 0), 0u) << ErrorOf(text);
    }
}

TEST(AssetFile, AMissingFileSaysWhereItLooked) {
    try {
        AssetFile::Load("no_such_asset.json");
        // Reached only if the load returns normally, which would otherwise let the test pass
        // without checking a message.
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/no_such_asset.json: cannot be opened"),
                  std::string::npos);
    }
}

}  // namespace
