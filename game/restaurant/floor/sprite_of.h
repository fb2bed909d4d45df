#pragma once
// Designer records hold their sprites as plain pointers into the sprite library, which keeps
// every sprite for the whole run; images take shared handles.
#include "engine/ui/sprite.h"

namespace game {

inline engine::SpritePtr SpriteOf(const engine::SpritePtr& sprite) {
    return sprite;
}
// A handle that shares nothing: the library owns the sprite.
inline engine::SpritePtr SpriteOf(const engine::Sprite* sprite) {
    return engine::SpritePtr(engine::SpritePtr{}, sprite);
}

}  // namespace game
