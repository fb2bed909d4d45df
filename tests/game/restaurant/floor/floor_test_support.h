#pragma once
// Helpers for the restaurant floor tests: the service locator (for the pool), item templates
// told apart by tag, and storages with their flight helper.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/transit_resource.h"
#include "tests/support/headless_fixture.h"

namespace floor_test {

inline game::ZorvikTools* StartLocator() {
    engine::Resources::Register(game::ZorvikTools::MakeTemplate());
    game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();
    return game::ZorvikTools::Instance();
}

// A template whose instances carry `tag` (their kind).
inline const engine::Template* ItemKind(const std::string& name, const std::string& tag) {
    engine::Template t{name, [](engine::GameObject&) {}};
    t.tag = tag;
    engine::Resources::Register(std::move(t));
    return engine::Resources::Load(name);
}

// A storage with `points` stack points (none: it makes its own) at `position`.
inline game::Storage* MakeStorage(const std::string& name, int points,
                                  const engine::Vec3& position = engine::Vec3{0.0f}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    for (int i = 0; i < points; ++i) {
        engine::GameObject* p =
            engine::GameObject::Create("Point" + std::to_string(i), &go->transform());
        p->transform().SetLocalPosition(engine::Vec3{static_cast<float>(i), 0.0f, 0.0f});
    }
    go->AddComponent<game::TransitResource>();
    return go->AddComponent<game::Storage>();
}

inline engine::GameObject* MakeItem(const engine::Template& kind,
                                    const engine::Vec3& at = engine::Vec3{0.0f, 0.0f, -5.0f}) {
    return engine::Instantiate(kind, at);
}

}  // namespace floor_test
