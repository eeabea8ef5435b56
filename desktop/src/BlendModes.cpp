/*
 * Tests the factor pair against SDL's modes in turn; a pair that matches none is alpha blended.
 */
#include "BlendModes.h"

namespace orv {

SDL_BlendMode toSdlBlendMode(const BlendFunc& blend) {
    using F = BlendFactor;
    if (blend.src == F::One && blend.dst == F::Zero)
        return SDL_BLENDMODE_NONE;
    // SDL's add multiplies the source by its alpha itself, so a premultiplied One source belongs
    // here too.
    if (blend.dst == F::One && (blend.src == F::SrcAlpha || blend.src == F::One))
        return SDL_BLENDMODE_ADD;
    if (blend.src == F::DstColor && blend.dst == F::OneMinusSrcAlpha)
        return SDL_BLENDMODE_MUL;
    if ((blend.src == F::DstColor && blend.dst == F::Zero) ||
        (blend.src == F::Zero && blend.dst == F::SrcColor))
        return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace orv
