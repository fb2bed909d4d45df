/*
 * Records the surface type in the material's properties, then reads the properties back to derive
 * keywords, blend factors, depth writing, queue and shadow casting from them. The opaque path
 * finishes early; the transparent one first picks a pair of blend factors.
 */
#include "game/extras/standard_shader_utils.h"

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace game {

namespace {

constexpr int kTransparentQueue = 3000;
constexpr int kShaderDefaultQueue = -1;

}  // namespace

bool StandardShaderUtils::ChangeTransparency(engine::Material* mat, bool transparent) {
    if (!mat) {
        engine::Log::Error("ChangeTransparency: the argument material is missing");
        return false;
    }
    if (transparent) {
        mat->SetFloat("_Surface", 1);
        mat->SetFloat("_Blend", 0);
    } else {
        mat->SetFloat("_Surface", 0);
    }
    // Alpha clipping does not depend on the surface type, so its keyword is matched to the
    // property before the opaque path returns.
    if (mat->GetFloat("_AlphaClip") == 1) {
        mat->EnableKeyword("_ALPHATEST_ON");
    } else {
        mat->DisableKeyword("_ALPHATEST_ON");
    }
    // Every setting the transparent path changes is put back here, so a material can be switched
    // to and fro without keeping a transparent queue or a disabled shadow pass.
    if (mat->GetFloat("_Surface") == 0) {
        mat->SetOverrideTag("RenderType", "");
        mat->SetInt("_SrcBlend", 1);
        mat->SetInt("_DstBlend", 0);
        mat->SetInt("_ZWrite", 1);
        mat->DisableKeyword("_ALPHAPREMULTIPLY_ON");
        mat->SetRenderQueue(kShaderDefaultQueue);
        mat->SetShaderPassEnabled("ShadowCaster", true);
        return true;
    }
    int src = 0, dst = 0;
    switch (static_cast<int>(mat->GetFloat("_Blend"))) {
        case 0:  // alpha
            src = 5;
            dst = 10;
            break;
        case 1:  // premultiplied
            src = 1;
            dst = 10;
            break;
        case 2:  // additive
            src = 1;
            dst = 1;
            break;
        case 3:  // multiply
            src = 2;
            dst = 0;
            break;
        default:
            return true;
    }
    mat->SetOverrideTag("RenderType", "Transparent");
    // With depth writing off, the surface does not hide transparent things behind it that are
    // drawn later.
    mat->SetInt("_ZWrite", 0);
    mat->SetRenderQueue(kTransparentQueue);
    mat->SetShaderPassEnabled("ShadowCaster", false);
    mat->SetInt("_SrcBlend", src);
    mat->SetInt("_DstBlend", dst);
    if (static_cast<int>(mat->GetFloat("_Blend")) == 1) {
        mat->EnableKeyword("_ALPHAPREMULTIPLY_ON");
    } else {
        mat->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    }
    return true;
}

}  // namespace game
