#pragma once
// Component lookup by type without a dynamic_cast per question. Every concrete component class
// gets a small kind number when its first instance is added; each looked-up type T keeps, per
// kind, whether that kind is a T and where the T sits in it. So only the first question about
// a (kind, T) pair runs dynamic_cast, and every later one is an array read. Lookups run on the
// frame's thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

using ComponentKind = std::uint32_t;

// A fresh kind number (1, 2, 3, ...); 0 is a component whose kind was never set.
ComponentKind NewComponentKind();

// The kind of the concrete class C.
template <class C>
ComponentKind ComponentKindOf() {
    static const ComponentKind kind = NewComponentKind();
    return kind;
}

template <class T>
class KindCast {
public:
    // `c` (whose concrete kind is `kind`) as a T, or nullptr when it is not one.
    static T* Cast(Component* c, ComponentKind kind) {
        if (kind == 0) return dynamic_cast<T*>(c);
        std::vector<std::ptrdiff_t>& offsets = Offsets();
        if (kind >= offsets.size()) offsets.resize(kind + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[kind];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
        }
        return offset == kNotA ? nullptr
                               : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

private:
    // Offsets are those of base subobjects, far below these.
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN + 1;
    static std::vector<std::ptrdiff_t>& Offsets() {
        static std::vector<std::ptrdiff_t> offsets;
        return offsets;
    }
};

}  // namespace engine
