#pragma once
// Resizing of RGBA pictures on the CPU, for emoji glyphs that come from the colour
// font at one fixed size and for the software renderer's sprite copies. Works on premultiplied
// colour so transparent edges do not darken, and averages every covered pixel when shrinking so
// small glyphs stay smooth.

#include "engine/sdl/SdlTexture.h"

namespace Engine {

// `source` resized to `width` x `height` (ARGB8888), its colour held as `alpha` says in
// both; null when a size is not positive.
SurfacePtr ScaleSurface(SDL_Surface* source, int width, int height, Alpha alpha = Alpha::Straight);

// The smallest rectangle holding every pixel of `source` that is not fully transparent;
// empty when there is none.
SDL_Rect OpaqueBounds(SDL_Surface* source);

// The part `area` of `source` scaled to fit inside `width` x `height` keeping its aspect,
// centred on a transparent picture of exactly that size (ARGB8888).
SurfacePtr FitInto(SDL_Surface* source, SDL_Rect area, int width, int height);

}  // namespace Engine
