// Input scripts: any text is a script or is refused naming its line, briefly; a script that
// reads plays to its end.
#include <stdexcept>

#include "engine/core/input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::ScriptInputSource script =
            engine::ScriptInputSource::FromText(fuzz::Text(data, size), "fuzz.jsonl");
        engine::Input::SetSource(&script);
        for (double t = 0.0; t < 100.0 && !script.Finished(); t += 1.0 / 60.0) {
            engine::Input::BeginFrame(t);
        }
        engine::Input::SetSource(nullptr);
        engine::Input::Reset();
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        if (message.rfind("fuzz.jsonl:", 0) != 0) fuzz::Broken("no line named: " + message);
        fuzz::ExpectShort(message);
    }
    return 0;
}
