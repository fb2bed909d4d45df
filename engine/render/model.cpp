/*
 * Turns a binary glTF 2.0 file into a Model and builds game objects from it. Load reads the bytes
 * and hands them to FromBytes, which lets tinygltf parse them and then converts materials, meshes,
 * nodes and animations in that order, since each stage looks up results of earlier ones by index.
 * Positions, normals and rotations are mirrored on the way in, so later code sees only the
 * engine's left-handed space. Problems found while loading go through Fail and throw, so a caller
 * gets a complete model or none. Instantiate can then run many times on one model, sharing its
 * meshes and, unless tinted, its materials.
 */
#include "engine/render/model.h"

#include <tiny_gltf.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/scratch.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// Being noreturn lets Component end in a call to it without returning a value. The label comes
// first, so the message says which file is at fault.
[[noreturn]] void Fail(const std::string& label, const std::string& problem) {
    throw ModelError(label + ": " + problem);
}

// Mirrors across x, from glTF's right-handed space into ours. A mirror also turns glTF's
// counter-clockwise winding into ours, so triangles keep their index order.
Vec3 Mirror(const Vec3& v) {
    return {-v.x, v.y, v.z};
}
// Mirroring across x keeps turns about x and reverses those about y and z. A quarter turn about y
// that took +z to +x must now take +z to -x, which is the same turn with y negated. Quat's
// constructor takes w first.
Quat Mirror(const Quat& q) {
    return Quat{q.w, q.x, -q.y, -q.z};
}

// Gives 0 for matrices and unknown types, which ForEach then refuses.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

// Reads an accessor as floats (normalized integers become 0..1) or as indices, checking that
// every element lies inside its buffer.
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& gltf, const std::string& label)
        : gltf_(gltf), label_(label) {}

    // Returns the elements back to back, so element i starts at i * components. The caller states
    // the width it expects, and another element type is an error, not a conversion.
    std::vector<float> Floats(int index, int components, const std::string& what) const {
        const tinygltf::Accessor& a = Check(index, what);
        if (ComponentCount(a.type) != components) Fail(label_, what + ": wrong element type");
        std::vector<float> out;
        out.reserve(a.count * static_cast<std::size_t>(components));
        const int size =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        ForEach(a, what, [&](const unsigned char* p) {
            for (int c = 0; c < components; ++c) out.push_back(Component(a, p + c * size, what));
        });
        return out;
    }

    std::vector<std::uint32_t> Indices(int index, std::size_t vertexCount,
                                       const std::string& what) const {
        const tinygltf::Accessor& a = Check(index, what);
        if (a.type != TINYGLTF_TYPE_SCALAR) Fail(label_, what + ": indices must be scalars");
        std::vector<std::uint32_t> out;
        out.reserve(a.count);
        ForEach(a, what, [&](const unsigned char* p) {
            std::uint32_t v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    // Copied byte by byte because a file offset need not be aligned for the type.
                    std::memcpy(&s, p, sizeof s);
                    v = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&v, p, sizeof v);
                    break;
                default:
                    Fail(label_, what + ": indices must be unsigned integers");
            }
            // Checked here against the primitive's own vertex count, so the mesh built from these
            // indices has none out of range.
            if (v >= vertexCount)
                Fail(label_, what + ": index " + std::to_string(v) + " out of range");
            out.push_back(v);
        });
        return out;
    }

    int Components(int index, const std::string& what) const {
        return ComponentCount(Check(index, what).type);
    }

private:
    // The accessor it returns has a bufferView index in range. ForEach relies on that and does not
    // test it again.
    const tinygltf::Accessor& Check(int index, const std::string& what) const {
        if (index < 0 || index >= static_cast<int>(gltf_.accessors.size()))
            Fail(label_, what + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) Fail(label_, what + ": sparse accessors are not supported");
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf_.bufferViews.size()))
            Fail(label_, what + ": accessor without data");
        return a;
    }

    template <class F>
    void ForEach(const tinygltf::Accessor& a, const std::string& what, F&& each) const {
        const tinygltf::BufferView& view =
            gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf_.buffers.size()))
            Fail(label_, what + ": view without a buffer");
        const std::vector<unsigned char>& data =
            gltf_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int components = ComponentCount(a.type);
        if (componentSize <= 0 || components <= 0) Fail(label_, what + ": unknown element type");
        const std::size_t element = static_cast<std::size_t>(componentSize * components);
        // A byteStride of 0 means the elements are tightly packed.
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        // Must come before the next line, where count - 1 would wrap round for an empty accessor.
        if (a.count == 0) return;
        // The last element needs only its own bytes, not a full stride. Three float VEC3s at
        // offset 12 with a stride of 24 end at 12 + 24 * 2 + 12 = 72, so a view of 72 bytes is
        // just enough.
        const std::size_t last = a.byteOffset + stride * (a.count - 1) + element;
        if (last > view.byteLength || view.byteOffset + view.byteLength > data.size())
            Fail(label_, what + ": data runs past the end of its buffer");
        const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < a.count; ++i) each(base + i * stride);
    }

    // Normalized integers are divided by their type's largest value, so a byte of 51 becomes 0.2;
    // others keep their value. NaN and infinity are refused because a single one would spread into
    // the bounds and normals worked out from it.
    float Component(const tinygltf::Accessor& a, const unsigned char* p,
                    const std::string& what) const {
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, sizeof f);
                if (!std::isfinite(f)) Fail(label_, what + ": a number that is not finite");
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return a.normalized ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, sizeof s);
                return a.normalized ? s / 65535.0f : s;
            }
            default:
                Fail(label_, what + ": unsupported component type");
        }
    }

    // Both are references, so the parsed file and the label must outlive the reader.
    const tinygltf::Model& gltf_;
    const std::string& label_;
};

// The name matters beyond display, because Instantiate looks up tints by it. Without four colour
// factors the material keeps its own default colour, and alpha modes other than BLEND keep its
// default queue.
std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& m) {
    auto material = std::make_shared<Material>(m.name.empty() ? "Material" : m.name);
    const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
    if (c.size() == 4) {
        material->SetColor(Color{static_cast<float>(c[0]), static_cast<float>(c[1]),
                                 static_cast<float>(c[2]), static_cast<float>(c[3])});
    }
    if (m.alphaMode == "BLEND") material->SetRenderQueue(3000);
    return material;
}

}  // namespace

std::shared_ptr<const Model> Model::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot be opened");
    // Read in pieces, not into a buffer of the largest size allowed: zeroing one costs more than
    // reading a small model, and start-up reads dozens of them.
    std::string bytes;
    std::array<char, 64 * 1024> piece;
    // A short read at the end of the file sets the stream's fail state and ends the loop; gcount
    // still gives the bytes it brought. A file of 100 KiB arrives as 64 and then 36. An oversized
    // file is left after at most one piece beyond the limit, and the test below rejects it.
    while (in && bytes.size() <= kMaxBytes) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (bytes.size() > kMaxBytes) Fail(path, "larger than " + std::to_string(kMaxBytes) + " bytes");
    return FromBytes(bytes, path);
}

std::shared_ptr<const Model> Model::FromBytes(const std::string& bytes, const std::string& label) {
    std::uint32_t version = 0;
    // The 12-byte header holds the magic, the version and the total length, four bytes each. The
    // magic is tested before the version, so a file of another kind is not reported as a wrong
    // glTF version.
    if (bytes.size() >= 8) std::memcpy(&version, bytes.data() + 4, sizeof version);
    if (bytes.size() < 12 || bytes.compare(0, 4, "glTF") != 0)
        Fail(label, "not a glTF binary file");
    if (version != 2) Fail(label, "glTF version " + std::to_string(version) + ", expected 2");
    tinygltf::TinyGLTF reader;
    tinygltf::Model gltf;
    std::string err, warn;
    // Our models carry no images; refuse any rather than decode one.
    reader.SetImageLoader(
        [](tinygltf::Image*, const int, std::string* e, std::string*, int, int,
           const unsigned char*, int, void*) {
            if (e) *e = "images are not supported";
            return false;
        },
        nullptr);
    if (!reader.LoadBinaryFromMemory(&gltf, &err, &warn,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()))) {
        // Trailing newlines and spaces are cut so that the message ends cleanly.
        std::string problem = err.empty() ? "not a glTF binary file" : err;
        while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' '))
            problem.pop_back();
        Fail(label, problem);
    }

    static std::atomic<std::uint64_t> models{0};
    auto model = std::make_shared<Model>();
    model->label_ = label;
    model->id_ = ++models;
    // Kept in the file's order, so a primitive's material number indexes materials_ directly.
    for (const tinygltf::Material& m : gltf.materials) model->materials_.push_back(ReadMaterial(m));
    // One object shared by the primitives that name no material. It is not added to materials_,
    // whose numbering must match the file's.
    const auto fallback = std::make_shared<Material>("Default");
    const AccessorReader read(gltf, label);

    // Meshes, once each: nodes that share a mesh share its buffers.
    std::vector<std::vector<ModelPrimitive>> meshes;
    for (std::size_t mi = 0; mi < gltf.meshes.size(); ++mi) {
        const tinygltf::Mesh& gm = gltf.meshes[mi];
        std::vector<ModelPrimitive> prims;
        for (std::size_t pi = 0; pi < gm.primitives.size(); ++pi) {
            const tinygltf::Primitive& p = gm.primitives[pi];
            const std::string what = "mesh \"" + gm.name + "\" primitive " + std::to_string(pi);
            // tinygltf uses -1 for a mode that was not set, and glTF's default mode is triangles.
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
                Fail(label, what + ": only triangles are supported");
            const auto position = p.attributes.find("POSITION");
            if (position == p.attributes.end()) Fail(label, what + ": no POSITION");
            const std::vector<float> xyz = read.Floats(position->second, 3, what + " POSITION");
            // The position count sets the vertex count; normals and colours must match it and
            // indices must stay below it.
            const std::size_t count = xyz.size() / 3;
            std::vector<Vec3> positions(count), normals;
            for (std::size_t i = 0; i < count; ++i)
                positions[i] = Mirror(Vec3{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]});
            if (auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
                const std::vector<float> v = read.Floats(n->second, 3, what + " NORMAL");
                if (v.size() != xyz.size()) Fail(label, what + ": NORMAL count differs");
                normals.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    normals[i] = Mirror(Vec3{v[3 * i], v[3 * i + 1], v[3 * i + 2]});
            }
            std::vector<Color> colors;
            if (auto c = p.attributes.find("COLOR_0"); c != p.attributes.end()) {
                // Any type but VEC3 is read as VEC4, so Floats rejects the rest: a VEC2 has 2
                // components where 4 are expected. Colours without alpha become opaque below.
                const int width = read.Components(c->second, what + " COLOR_0") == 3 ? 3 : 4;
                const std::vector<float> v = read.Floats(c->second, width, what + " COLOR_0");
                if (v.size() != count * static_cast<std::size_t>(width))
                    Fail(label, what + ": COLOR_0 count differs");
                colors.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    const float* e = &v[i * static_cast<std::size_t>(width)];
                    colors[i] = Color{e[0], e[1], e[2], width == 4 ? e[3] : 1.0f};
                }
            }
            std::vector<std::uint32_t> indices;
            if (p.indices >= 0) {
                indices = read.Indices(p.indices, count, what + " indices");
            } else {
                // Without indices, each three vertices in a row form a triangle, so the list is
                // simply 0, 1, 2 and so on.
                indices.resize(count);
                for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
            }
            if (indices.size() % 3 != 0) Fail(label, what + ": not whole triangles");

            auto mesh = std::make_shared<Mesh>(gm.name.empty() ? "Mesh" : gm.name);
            mesh->SetPositions(std::move(positions));
            mesh->SetColors(std::move(colors));
            mesh->SetIndices(std::move(indices));
            // RecalculateNormals reads the positions and indices, so it has to follow their
            // setters. Mirroring has kept the winding right for it.
            if (normals.empty()) {
                mesh->RecalculateNormals();
            } else {
                mesh->SetNormals(std::move(normals));
            }
            std::shared_ptr<Material> material = fallback;
            if (p.material >= 0) {
                if (p.material >= static_cast<int>(model->materials_.size()))
                    Fail(label, what + ": no material " + std::to_string(p.material));
                material = model->materials_[static_cast<std::size_t>(p.material)];
            }
            prims.push_back({std::move(mesh), std::move(material)});
        }
        // Pushed even when a mesh has no primitives, so that meshes[i] stays the file's mesh i.
        meshes.push_back(std::move(prims));
    }

    // Nodes, parents first, from the one root of the default scene.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (sceneIndex >= static_cast<int>(gltf.scenes.size())) Fail(label, "no scene");
    const std::vector<int>& roots = gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
    if (roots.size() != 1) Fail(label, "the scene must have exactly one root node");
    // Maps a node's number in the file to its index in nodes_. It stays -1 for a node the scene
    // does not reach, serves as the visited mark in this loop and later resolves animation
    // targets.
    std::vector<int> ourIndex(gltf.nodes.size(), -1);
    std::vector<std::pair<int, int>> pending{{roots.front(), -1}};
    // The list grows while it is walked, which visits the tree level by level. It goes by index,
    // and the entry is copied out, because emplace_back may move the storage. If root 2 has
    // children 0 and 1, then nodes 2, 0 and 1 become ours 0, 1 and 2.
    for (std::size_t next = 0; next < pending.size(); ++next) {
        const auto [g, parent] = pending[next];
        if (g < 0 || g >= static_cast<int>(gltf.nodes.size()))
            Fail(label, "no node " + std::to_string(g));
        // Also stops a cycle, which would otherwise keep the list growing without end.
        if (ourIndex[static_cast<std::size_t>(g)] >= 0)
            Fail(label, "node " + std::to_string(g) + " appears twice in the tree");
        const tinygltf::Node& gn = gltf.nodes[static_cast<std::size_t>(g)];
        ModelNode node;
        node.name = gn.name.empty() ? "Node " + std::to_string(g) : gn.name;
        node.parent = parent;
        if (gn.matrix.size() == 16)
            Fail(label, "node \"" + node.name + "\": matrices are not supported");
        if (gn.translation.size() == 3)
            node.position = Mirror(Vec3{gn.translation[0], gn.translation[1], gn.translation[2]});
        if (gn.rotation.size() == 4) {
            // The file stores x, y, z, w, while Quat takes w first.
            node.rotation = glm::normalize(Mirror(
                Quat{static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                     static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2])}));
        }
        // Scale is not mirrored: a scale along the axes is the same on both sides of the mirror.
        if (gn.scale.size() == 3) node.scale = Vec3{gn.scale[0], gn.scale[1], gn.scale[2]};
        if (gn.mesh >= 0) {
            if (gn.mesh >= static_cast<int>(meshes.size()))
                Fail(label, "node \"" + node.name + "\": no mesh " + std::to_string(gn.mesh));
            // Copies the list of pointers, not the geometry.
            node.primitives = meshes[static_cast<std::size_t>(gn.mesh)];
        }
        const int ours = static_cast<int>(model->nodes_.size());
        ourIndex[static_cast<std::size_t>(g)] = ours;
        // The parent was added before its children were queued, so its entry exists.
        if (parent >= 0) model->nodes_[static_cast<std::size_t>(parent)].children.push_back(ours);
        model->nodes_.push_back(std::move(node));
        for (int child : gn.children) pending.emplace_back(child, ours);
    }

    for (const tinygltf::Animation& ga : gltf.animations) {
        ModelAnimation anim;
        anim.name = ga.name;
        for (const tinygltf::AnimationChannel& gc : ga.channels) {
            const std::string what = "animation \"" + ga.name + "\"";
            if (gc.sampler < 0 || gc.sampler >= static_cast<int>(ga.samplers.size()))
                Fail(label, what + ": no sampler " + std::to_string(gc.sampler));
            // A node outside the scene's tree has no index of ours, so a channel aimed at one is
            // an error, as is a channel without a target.
            if (gc.target_node < 0 || gc.target_node >= static_cast<int>(ourIndex.size()) ||
                ourIndex[static_cast<std::size_t>(gc.target_node)] < 0)
                Fail(label, what + ": a channel targets no node of the scene");
            const tinygltf::AnimationSampler& s = ga.samplers[static_cast<std::size_t>(gc.sampler)];
            // Cubic spline samplers store three values per key, which the count check below does
            // not allow for.
            if (s.interpolation != "LINEAR" && s.interpolation != "STEP")
                Fail(label, what + ": only linear and step keys are supported");
            ModelChannel channel;
            channel.node = ourIndex[static_cast<std::size_t>(gc.target_node)];
            int width = 3;
            if (gc.target_path == "translation") {
                channel.path = ModelChannelPath::kTranslation;
            } else if (gc.target_path == "rotation") {
                channel.path = ModelChannelPath::kRotation;
                width = 4;
            } else if (gc.target_path == "scale") {
                channel.path = ModelChannelPath::kScale;
            } else {
                continue;  // morph weights: our models have none
            }
            channel.times = read.Floats(s.input, 1, what + " times");
            const std::vector<float> v = read.Floats(s.output, width, what + " values");
            if (v.size() != channel.times.size() * static_cast<std::size_t>(width))
                Fail(label, what + ": times and values differ in count");
            // Equal neighbouring times are allowed; only a step back is refused.
            for (std::size_t i = 1; i < channel.times.size(); ++i) {
                if (channel.times[i] < channel.times[i - 1])
                    Fail(label, what + ": key times go backwards");
            }
            for (std::size_t i = 0; i < channel.times.size(); ++i) {
                const float* e = &v[i * static_cast<std::size_t>(width)];
                if (channel.path == ModelChannelPath::kRotation) {
                    const Quat q = Mirror(Quat{e[3], e[0], e[1], e[2]});
                    // Rotations are stored as x, y, z, w. Translations and scales fill x, y, z and
                    // leave w at 0, so channel.path must be known to read a value.
                    channel.values.emplace_back(q.x, q.y, q.z, q.w);
                } else if (channel.path == ModelChannelPath::kTranslation) {
                    channel.values.emplace_back(Mirror(Vec3{e[0], e[1], e[2]}), 0.0f);
                } else {
                    channel.values.emplace_back(e[0], e[1], e[2], 0.0f);
                }
            }
            // Times do not go backwards, so the last key is the channel's latest, and the
            // animation lasts as long as its longest channel. The test is needed because back()
            // must not be called on an empty list.
            if (!channel.times.empty()) anim.length = std::max(anim.length, channel.times.back());
            anim.channels.push_back(std::move(channel));
        }
        model->animations_.push_back(std::move(anim));
    }
    return model;
}

// Names need not be unique. nodes_ is ordered level by level from the root, so the match nearest
// the root wins; -1 means none.
int Model::FindNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into animations_, so it must not be used after the model is gone. The first of
// several equal names wins, and null means none.
const ModelAnimation* Model::FindAnimation(const std::string& name) const {
    for (const ModelAnimation& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

GameObject* Model::Instantiate(Transform* parent, const std::map<std::string, Color>& tints) const {
    const auto materialFor = [&](const std::shared_ptr<Material>& m) {
        auto tint = tints.find(m->name());
        if (tint == tints.end()) return m;
        const Color& c = tint->second;
        // Keyed by material and colour, so instances with the same tint share one copy kept by the
        // model. The clone is made only when the entry is new, and the original keeps its colour
        // for untinted instances.
        auto& copy = tinted_[{m.get(), {c.r, c.g, c.b, c.a}}];
        if (!copy) {
            copy = m->Clone();
            copy->SetColor(c);
        }
        return copy;
    };
    // Borrowed: a fish made in play costs no list.
    Scratch<GameObject*> made;
    made->resize(nodes_.size(), nullptr);
    // Parents come before their children in nodes_, so the parent's object has already been stored
    // in made when a child asks for it.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ModelNode& node = nodes_[i];
        Transform* under = node.parent >= 0
                               ? &(*made)[static_cast<std::size_t>(node.parent)]->transform()
                               : parent;
        GameObject* go = GameObject::Create(node.name, under);
        go->transform().SetLocalPosition(node.position);
        go->transform().SetLocalRotation(node.rotation);
        go->transform().SetLocalScale(node.scale);
        // The first primitive goes on the node's own object and further ones on child objects,
        // since a MeshRenderer holds one mesh. A node "Body" with three primitives gives "Body",
        // "Body 1" and "Body 2". The extra objects are not put in made, whose indices must match
        // nodes_.
        for (std::size_t p = 0; p < node.primitives.size(); ++p) {
            GameObject* holder = go;
            if (p > 0)
                holder = GameObject::Create(node.name + " " + std::to_string(p), &go->transform());
            holder->AddComponent<MeshRenderer>(node.primitives[p].mesh,
                                               materialFor(node.primitives[p].material));
        }
        (*made)[i] = go;
    }
    // The first node is the scene's only root, so the caller gets the top of the new tree, or null
    // if the model has no nodes.
    return made->empty() ? nullptr : made->front();
}

}  // namespace engine
