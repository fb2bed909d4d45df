/*
 * Hands out kind numbers from one counter shared by all callers.
 */
#include "engine/core/component_cast.h"

namespace engine {

ComponentKind NewComponentKind() {
    static ComponentKind last = 0;
    return ++last;
}

}  // namespace engine
