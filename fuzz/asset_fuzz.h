#pragma once
// An asset loader under fuzzing: any text is read, or refused with one short message that names
// the file. `Read` parses the root the way the game does.
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/content/asset_file.h"

namespace fuzz {

template <class Read>
int FuzzAsset(const std::uint8_t* data, std::size_t size, const std::string& fileName, Read read) {
    try {
        read(game::content::AssetFile::FromText(Text(data, size), fileName).root());
    } catch (const game::content::AssetError& e) {
        const std::string message = e.what();
        if (message.rfind("assets/" + fileName + ": ", 0) != 0) Broken("no file named: " + message);
        ExpectShort(message);
    }
    return 0;
}

}  // namespace fuzz
