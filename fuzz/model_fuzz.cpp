// The model loader: any bytes are read into a model whose every mesh is whole, or refused with
// a message that starts with the file's name.
#include "engine/render/model.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto model =
            engine::Model::FromBytes(fuzz::Text(data, size), "assets/models/fuzz.glb");
        for (const engine::ModelNode& node : model->nodes()) {
            for (const engine::ModelPrimitive& p : node.primitives) {
                if (!p.mesh->IsValid()) fuzz::Broken("a mesh that is not whole in " + node.name);
            }
        }
    } catch (const engine::ModelError& e) {
        const std::string message = e.what();
        if (message.rfind("assets/models/fuzz.glb: ", 0) != 0) fuzz::Broken("unnamed: " + message);
    }
    return 0;
}
