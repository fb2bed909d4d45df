// The save record: any text is read as a record or refused with a short reason, and whatever
// is read is written back as a text that reads as the same record.
#include "fuzz/fuzz_support.h"
#include "game/framework/record_json.h"
#include "game/framework/savefile_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::GameplayData record;
    try {
        record = game::SavefileManager::FromText(fuzz::Text(data, size));
    } catch (const game::RecordFormatError& e) {
        fuzz::ExpectShort(e.what());
        return 0;
    }
    const std::string written = game::SavefileManager::ToText(record);
    try {
        if (game::SavefileManager::ToText(game::SavefileManager::FromText(written)) != written) {
            fuzz::Broken("a written record reads back differently");
        }
    } catch (const game::RecordFormatError& e) {
        fuzz::Broken(std::string("a written record is refused: ") + e.what());
    }
    return 0;
}
