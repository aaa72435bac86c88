#pragma once
// Turning, mirroring and cropping of RGBA pictures on the CPU, for the software
// renderer's ready-made sprite copies (it would otherwise rotate every sprite again on
// every frame). Turns interpolate on premultiplied colour, like the scaling next door,
// so transparent edges do not darken; quarter turns move pixels exactly.

#include "engine/sdl/SdlTexture.h"

namespace Engine {

// The width and height of the smallest box that holds a `width` x `height` picture
// turned `degrees` (exactly swapped or kept for quarter turns).
SDL_Point TurnedSize(int width, int height, double degrees);

// `source` turned `degrees` counter-clockwise on screen about its centre, centred on a
// transparent picture of TurnedSize (ARGB8888), its colour held as `alpha` says in both;
// null when `source` is empty.
SurfacePtr TurnSurface(SDL_Surface* source, double degrees, Alpha alpha = Alpha::Straight);

// Mirrors `surface` (32 bits a pixel) in place, left to right and/or top to bottom.
void MirrorSurface(SDL_Surface* surface, bool horizontally, bool vertically);

// The part `area` of `source` as a picture of its own (ARGB8888); null when empty.
SurfacePtr CropSurface(SDL_Surface* source, SDL_Rect area);

}  // namespace Engine
