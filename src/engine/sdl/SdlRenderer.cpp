/*
 * Draws the game's canvas through SDL in one of two ways: into a target texture that EndFrame
 * copies to the window, or through a Compositor that lays the frame on a surface in memory. Create
 * picks the way, and from then on a set compositor_ is what the drawing methods branch on. A frame
 * runs from BeginFrame over sprites, fills and text to EndFrame, with WillDraw called first where
 * room for new pictures may be made. Text, pictures and copies hang on the renderer and the scale,
 * so SetScale and the destructor let go of them before what they were made with.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/Compositor.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SurfaceScale.h"

namespace Engine {
namespace {

// Clamps first, so a colour part outside 0 to 1 cannot wrap round in the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
Uint8 ToByte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// With a canvas of 1920x1080 at scale 1, these keep it between about 192x108 and 7680x4320 pixels.
constexpr float kLeastScale = 0.1f, kMostScale = 4.0f;

// Zero, negative, infinite and NaN scales become 1, not one of the limits; NaN is caught because
// it fails the comparison with 0. SetScale compares after this step, so a change from 5 to 6 is 4
// both times and makes no new canvas.
float SaneScale(float scale) {
    return scale > 0 && std::isfinite(scale) ? std::clamp(scale, kLeastScale, kMostScale) : 1.0f;
}

std::string SizeText(PixelExtent size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Null when SDL cannot make it. The format is the one Create demands of a surface it is to lay
// frames on.
SurfacePtr CanvasSurface(PixelExtent size) {
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

// A canvas rectangle (bottom-left corner, y up, negative sizes mirror, canvas units) as
// SDL's (top-left corner, y down, positive sizes, canvas pixels), with the mirroring it
// asked for.
SDL_FRect SdlRenderer::ToSdl(Rect r, SDL_RendererFlip* flip) const {
    // At scale 0.5 on a canvas 1080 high, {100, 200, -50, 80} first becomes {50, 200, 50, 80} with
    // a horizontal flip, then x 25, y (1080 - 280) * 0.5 = 400, 25 wide and 40 high.
    int mirror = SDL_FLIP_NONE;
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
        mirror |= SDL_FLIP_HORIZONTAL;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
        mirror |= SDL_FLIP_VERTICAL;
    }
    // Callers that only need the place, such as FillRect and CoversCanvas, pass no flip and the
    // mirroring is dropped.
    if (flip) *flip = SDL_RendererFlip(mirror);
    const float s = scale_;
    return {r.x * s, (kCanvasHeight - (r.y + r.h)) * s, r.w * s, r.h * s};
}

// Takes over `renderer`: it is destroyed here when no canvas can be made, and by the SdlRenderer
// otherwise. `surface` stays the caller's and must outlive the result, which keeps only the
// pointer.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Renderer* renderer, bool presents,
                                                 const std::string& fontFamily,
                                                 const std::string& emojiFamily,
                                                 SDL_Surface* surface, float scale) {
    if (!renderer) return nullptr;
    scale = SaneScale(scale);
    const PixelExtent pixels = CanvasPixelsAt(scale);
    // The surface has to match the scale's pixel size exactly, and one that needs locking is
    // refused since its pixels could not be reached directly at any time.
    if (surface && (surface->w != pixels.width || surface->h != pixels.height ||
                    surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))) {
        Log::Write("render: the offscreen surface is not a " + SizeText(pixels) +
                   " ARGB8888 canvas; drawing into a texture instead");
        surface = nullptr;
    }
    SDL_Texture* canvas = nullptr;
    // With a surface no texture is made and canvas_ stays null. Setting a null target selects the
    // renderer's own output, which is that surface, so the same calls serve both ways.
    if (!surface && SDL_RenderTargetSupported(renderer)) {
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   pixels.width, pixels.height);
    }
    if (!canvas && !surface) {
        Log::Write("render: cannot make the " + SizeText(pixels) + " canvas (" + SDL_GetError() +
                   ")");
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> made(new SdlRenderer(renderer, canvas, presents));
    made->scale_ = scale;
    made->pixelW_ = pixels.width;
    made->pixelH_ = pixels.height;
    made->fontFamily_ = fontFamily;
    made->emojiFamily_ = emojiFamily;
    // Made before the text and the copies, which are both handed its pointer; without a surface
    // they get null.
    if (surface) made->compositor_ = std::make_unique<Compositor>(surface);
    made->surface_ = surface;
    Compositor* compositor = made->compositor_.get();
    made->text_ = std::make_unique<SdlText>(renderer, made->alive_, fontFamily, emojiFamily,
                                            compositor, scale);
    SDL_RendererInfo info{};
    // Copies serve drawing in software, with or without a surface. For a GPU, or when SDL cannot
    // describe the renderer, there are none and DrawSprite goes straight to SDL.
    if (surface ||
        (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)))
        made->copies_ = std::make_unique<SpriteCopies>(renderer, made->alive_, compositor,
                                                       SpriteCopies::kDefaultBudget,
                                                       SDL_Point{pixels.width, pixels.height});
    return made;
}

// The canvas for frames laid at `pixels`: in `window` (not null) the middle of the
// window's own surface where it is shown there 1:1 in a format of the canvas's colours
// (its bars filled black), so the frame is laid where it is shown, with no second
// frame-sized buffer; otherwise a surface of its own.
SurfacePtr LaidCanvas(SDL_Window* window, PixelExtent pixels) {
    if (window) {
        // This surface belongs to the window, and SDL replaces it after a resize, which is why
        // SetScale can be told to lay the canvas again at an unchanged scale.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        const SDL_PixelFormat* f = shown ? shown->format : nullptr;
        const WindowRect place =
            shown ? CanvasPlace({float(shown->w), float(shown->h)}, pixels) : WindowRect{};
        // Only the colour masks are compared, so a window format without alpha passes too. A place
        // of another size than the canvas would need scaling, which a view of the window's memory
        // cannot give.
        if (f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
            f->Bmask == 0x000000FFu && !SDL_MUSTLOCK(shown) && int(place.w) == pixels.width &&
            int(place.h) == pixels.height) {
            // The view made below covers only the canvas, so drawing a frame does not reach the
            // bars; they are painted here, once for each canvas.
            SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
            // The address of the canvas's top-left pixel, at 4 bytes a pixel: for a place at x 0,
            // y 60 and a pitch of 7680 it lies 460800 bytes in.
            auto* corner = static_cast<Uint8*>(shown->pixels) +
                           std::size_t(place.y) * shown->pitch + std::size_t(place.x) * 4;
            // The view borrows the window's pixels and row pitch without owning them: freeing it
            // leaves them alone, and it must not be used once the window's surface is gone.
            if (SurfacePtr view{SDL_CreateRGBSurfaceWithFormatFrom(corner, pixels.width,
                                                                   pixels.height, 32, shown->pitch,
                                                                   SDL_PIXELFORMAT_ARGB8888)})
                return view;
        }
    }
    return CanvasSurface(pixels);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateLaid(const std::string& fontFamily,
                                                     const std::string& emojiFamily, float scale,
                                                     SDL_Window* window) {
    scale = SaneScale(scale);
    SurfacePtr surface = LaidCanvas(window, CanvasPixelsAt(scale));
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
    if (!software) {
        Log::Write(std::string("render: cannot make the canvas surface (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Does not present through SDL, since the frame is already in the surface when it is finished.
    // If Create fails it has destroyed the software renderer itself, and the surface is freed on
    // return.
    auto made = Create(software, false, fontFamily, emojiFamily, surface.get(), scale);
    if (made) {
        // Moving the pointer leaves the surface where it is, so the address the compositor already
        // holds stays good.
        made->ownSurface_ = std::move(surface);
        made->window_ = window;
    }
    return made;
}

// True when the canvas now has this scale, also when nothing had to change; false when no new one
// was made. The platform notes the window size it laid for only on true, so a later size event
// tries again. `again` forces a new canvas at the same scale.
bool SdlRenderer::SetScale(float scale, bool again) {
    scale = SaneScale(scale);
    if (scale == scale_ && !again) return true;
    const PixelExtent pixels = CanvasPixelsAt(scale);
    auto keepCanvas = [&] {
        Log::Write("render: cannot make a " + SizeText(pixels) + " canvas (" + SDL_GetError() +
                   "); keeping the one there is");
        return false;
    };
    // A surface handed to Create by someone else cannot be replaced here, so without an owned one
    // the call is refused.
    if (compositor_) {
        // The software renderer draws on the surface it was made for: both are made
        // again, and everything the old one made goes with it.
        if (!ownSurface_) return false;
        SurfacePtr surface = LaidCanvas(window_, pixels);
        SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
        if (!software) return keepCanvas();
        // The order matters: copies and text hold the compositor's pointer and go before it, and
        // all that was made with the old renderer goes before that is destroyed.
        copies_.reset();
        text_.reset();
        pictures_.ReleaseAll();
        compositor_.reset();
        alive_.reset();  // placeholders still held by sprites are made again when drawn
        // Comes before the new surface is moved in, because that move frees the old surface this
        // renderer draws on.
        SDL_DestroyRenderer(renderer_);
        renderer_ = software;
        ownSurface_ = std::move(surface);
        surface_ = ownSurface_.get();
        // A fresh token for the new renderer, so that textures still marked with the old one are
        // not taken for its own.
        alive_ = std::make_shared<const int>(0);
        compositor_ = std::make_unique<Compositor>(surface_);
        SDL_SetRenderTarget(renderer_, nullptr);
    } else {
        // The renderer stays here and only its target changes, so alive_ is kept. The new texture
        // is made before anything is dropped, and a failure leaves the old canvas in use.
        SDL_Texture* canvas =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              pixels.width, pixels.height);
        if (!canvas) return keepCanvas();
        // Text and pictures are made for the scale, so they go although their renderer lives on.
        text_.reset();
        pictures_.ReleaseAll();
        // A software renderer drawing into a texture also comes this way and has copies; whether
        // it had them is noted before they are dropped.
        const bool copies = copies_ != nullptr;
        copies_.reset();
        // Takes the old canvas off as the target before it is destroyed.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(canvas_);
        canvas_ = canvas;
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(renderer_, canvas_);
        if (copies)
            copies_ = std::make_unique<SpriteCopies>(renderer_, alive_, nullptr,
                                                     SpriteCopies::kDefaultBudget,
                                                     SDL_Point{pixels.width, pixels.height});
    }
    // Set only once the new canvas is in place, as ToSdl, CoversCanvas and ReadCanvas count on
    // these matching it. The text below is made with the new scale.
    scale_ = scale;
    pixelW_ = pixels.width;
    pixelH_ = pixels.height;
    text_ = std::make_unique<SdlText>(renderer_, alive_, fontFamily_, emojiFamily_,
                                      compositor_.get(), scale_);
    if (compositor_)
        copies_ = std::make_unique<SpriteCopies>(renderer_, alive_, compositor_.get(),
                                                 SpriteCopies::kDefaultBudget,
                                                 SDL_Point{pixels.width, pixels.height});
    // A new canvas has no defined content, so it is black until the next frame is drawn.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Texture* canvas, bool presents)
    : renderer_(renderer), canvas_(canvas), presents_(presents) {
    // No blending, so the canvas replaces what lies under it whatever its alpha; linear scaling
    // smooths it where its place in the window has another size.
    if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    }
    // The canvas stays the target between frames, so nothing ever draws on the window itself.
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SdlRenderer::~SdlRenderer() {
    // Users go before what they use, as in SetScale. An owned surface is a member, freed only
    // after this body, so it outlives the renderer that draws on it.
    copies_.reset();
    text_.reset();
    pictures_ = PictureStore();
    compositor_.reset();
    alive_.reset();  // textures still held by sprites are SDL's to free from here on
    // Must come before the renderer, which frees its remaining textures as it is destroyed;
    // afterwards this pointer would be stale.
    if (canvas_) SDL_DestroyTexture(canvas_);
    SDL_DestroyRenderer(renderer_);
}

float SdlRenderer::Advance(char32_t codePoint, int fontSize) {
    return text_->Advance(codePoint, fontSize);
}
float SdlRenderer::LineHeight(int fontSize) {
    return text_->LineHeight(fontSize);
}
float SdlRenderer::Ascent(int fontSize) {
    return text_->Ascent(fontSize);
}

void SdlRenderer::BeginFrame(Color clear) {
    // The compositor is given clears and fills itself, so they keep their order among the sprites
    // it records.
    if (compositor_) {
        compositor_->Clear({ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)});
        return;
    }
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

// Finds or loads the texture, works out its place, then tries the copies and leaves to SDL what
// they do not draw.
void SdlRenderer::DrawSprite(Sprite& sprite, Rect dest, float rotation, Color tint) {
    SDL_Texture* texture = OwnedTexture(sprite.texture, alive_);
    if (!texture) {
        // Room is made only when the frame told its sprites first: drawn without that,
        // a picture not yet drawn this frame may still be needed by it.
        if (announced_) pictures_.MakeRoom();
        LoadSprite(sprite);
        texture = OwnedTexture(sprite.texture, alive_);
    }
    // Loading gave no texture at all, not even a placeholder; a magenta box with the tint's alpha
    // marks the spot.
    if (!texture) {
        FillRect(dest, Color{1, 0, 1, tint.a});
        return;
    }
    pictures_.Touch(sprite.texture);
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_FRect place = ToSdl(dest, &flip);
    SnapToPicture(sprite, dest, place);
    // The placeholder stays magenta whatever the tint, so a missing picture is always seen.
    if (IsPlaceholder(sprite.texture))
        SDL_SetTextureColorMod(texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    if (copies_) {
        if (SDL_Surface* pixels = HeldPixels(sprite.texture)) {
            // Read back from the texture, not taken from the tint, so that the placeholder's plain
            // colours chosen above hold for the copies too.
            SDL_Color mod{};
            SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b);
            SDL_GetTextureAlphaMod(texture, &mod.a);
            // Noted before drawing because Draw may leave a premultiplied version with the
            // texture. Its bytes are added to the picture's size only in the draw where it first
            // appears, so they are not counted twice.
            const bool premultiplied = HeldPremultiplied(sprite.texture) != nullptr;
            const bool drawn =
                copies_->Draw(sprite.texture, texture, pixels, place, flip, rotation, mod);
            if (auto kept = HeldPremultiplied(sprite.texture); kept && !premultiplied)
                pictures_.Grow(sprite.texture, kept->Bytes());
            if (drawn) return;
        }
    }
    // What was recorded goes first, so SDL draws over it, under what comes next.
    if (compositor_) {
        compositor_->Finish();
        compositor_->Invalidate();
    }
    // SDL turns clockwise on its y-down screen; ours turns counter-clockwise with y up.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &place, -double(rotation), nullptr, flip);
    // SDL queues its draws; without the flush this one could reach the surface after what the
    // compositor lays next.
    if (compositor_) SDL_RenderFlush(renderer_);
}

// At scale 2/3 a drawing of 101x50 gets a place of 67.33x33.33; with a picture of 67x33 pixels the
// place becomes exactly that, at whole-pixel x and y. Absolute sizes are compared because a
// mirrored sprite has negative ones.
void SdlRenderer::SnapToPicture(const Sprite& sprite, Rect dest, SDL_FRect& place) const {
    // A drawing shown at its own size is rasterised at that size times the scale, rounded:
    // its place is made exactly as large, so it is laid 1:1 and needs no copy.
    if (scale_ == 1 || std::abs(dest.w) != float(sprite.width) ||
        std::abs(dest.h) != float(sprite.height))
        return;
    const SDL_Surface* pixels = HeldPixels(sprite.texture);
    // More than a pixel off means the picture was not rasterised for this scale: one still 101
    // pixels wide, in a place of 67.33, is left to be scaled.
    if (!pixels || std::abs(place.w - float(pixels->w)) > 1 ||
        std::abs(place.h - float(pixels->h)) > 1)
        return;
    place.x = std::round(place.x);
    place.y = std::round(place.y);
    place.w = float(pixels->w);
    place.h = float(pixels->h);
}

// Call it for all of a frame's sprites before drawing the first: it touches those already loaded,
// and then lets DrawSprite and PrepareCover make room for new ones. EndFrame takes that leave
// back.
void SdlRenderer::WillDraw(const Sprite& sprite) {
    if (OwnedTexture(sprite.texture, alive_)) pictures_.Touch(sprite.texture);
    announced_ = true;
}

bool SdlRenderer::CoversCanvas(Rect dest, float rotation, Color tint) const {
    // The tint's alpha is judged as the byte it becomes: 0.999 rounds to 255 and passes, 0.998 to
    // 254 and does not. Without a compositor the answer is no, whatever the rectangle.
    if (!compositor_ || rotation != 0 || ToByte(tint.a) != 255) return false;
    // The pixels it is laid on, rounded as the copies round them.
    const SDL_FRect place = ToSdl(dest);
    // A left edge at 0.4 rounds to 0 and still covers; at 0.6 it rounds to 1 and leaves a column
    // bare.
    return std::lround(place.x) <= 0 && std::lround(place.y) <= 0 &&
           std::lround(place.x + place.w) >= pixelW_ && std::lround(place.y + place.h) >= pixelH_;
}

// Answers yes only for a picture that is loaded and held as opaque; one not loaded yet gives no.
bool SdlRenderer::HidesCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) {
    if (!OwnedTexture(sprite.texture, alive_) || IsPlaceholder(sprite.texture) ||
        !HeldOpaque(sprite.texture))
        return false;
    return CoversCanvas(dest, rotation, tint);
}

// Unlike HidesCanvas, gives a picture that is not loaded the benefit of the doubt, unless its
// source is a placeholder. Loading it with PrepareCover and then asking HidesCanvas settles the
// matter.
bool SdlRenderer::MayHideCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) {
    if (!CoversCanvas(dest, rotation, tint)) return false;
    if (!OwnedTexture(sprite.texture, alive_)) return sprite.source != Sprite::Source::Placeholder;
    return !IsPlaceholder(sprite.texture) && HeldOpaque(sprite.texture);
}

// Loads as DrawSprite does, under the same rule for making room, but draws nothing and does not
// report a failure.
void SdlRenderer::PrepareCover(Sprite& sprite) {
    if (OwnedTexture(sprite.texture, alive_)) return;
    if (announced_) pictures_.MakeRoom();
    LoadSprite(sprite);
}

void SdlRenderer::FillRect(Rect dest, Color color) {
    SDL_FRect place = ToSdl(dest);
    if (compositor_) {
        compositor_->Fill(PixelsOf(place),
                          {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
        return;
    }
    // Set each time, since SDL ignores the colour's alpha in a fill unless blending is on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderFillRectF(renderer_, &place);
}

void SdlRenderer::DrawTextRun(std::string_view utf8, Vec2 baselineStart, int fontSize,
                              Color color) {
    // The position goes on in canvas units: text_ was given the scale when it was made, which is
    // why SetScale makes it anew.
    text_->Draw(utf8, baselineStart, fontSize, color);
}

void SdlRenderer::EndFrame() {
    // Leave to make room lasts one frame; the next has to announce its sprites again.
    announced_ = false;
    if (compositor_) {
        // Laid before any picture is let go: an opaque picture is laid from its texture's
        // own pixels.
        compositor_->Finish();  // the surface is then the finished frame
        pictures_.EndFrame();
        if (presenter_) {
            const std::vector<std::pair<int, int>> rows = compositor_->TakeLaidRows();
            presenter_->Show(surface_, &rows);
        }
        return;
    }
    pictures_.EndFrame();
    // Nothing is shown, but the queued draws are carried out so that the canvas holds the whole
    // frame.
    if (!presents_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    // A null target is the window here. The canvas can only be copied from once it is no longer
    // the target itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the black bars
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    WindowRect view = CanvasPlace({float(w), float(h)}, {pixelW_, pixelH_});
    SDL_FRect place{view.x, view.y, view.w, view.h};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &place);
    SDL_RenderPresent(renderer_);
    // Back to the canvas, so that anything drawn before the next BeginFrame does not land on the
    // window.
    SDL_SetRenderTarget(renderer_, canvas_);
}

// The picture is kCanvasWidth by kCanvasHeight whatever the scale, so a canvas of 960x540 is
// scaled up to 1920x1080. Returns nothing on success and the reason on failure. Call it after
// EndFrame: until then the compositor may hold draws that are not in the surface yet.
std::optional<std::string> SdlRenderer::SavePng(const std::filesystem::path& file) {
    if (pixelW_ != kCanvasWidth || pixelH_ != kCanvasHeight) {
        std::string error;
        SurfacePtr read = ReadCanvas(error);
        if (!read) return error;
        SurfacePtr scaled = ScaleSurface(read.get(), kCanvasWidth, kCanvasHeight);
        if (!scaled) return std::string("cannot scale the canvas: ") + SDL_GetError();
        // RGB24 has no alpha, so a frame cleared to a see-through colour is saved solid.
        SurfacePtr shot(SDL_ConvertSurfaceFormat(scaled.get(), SDL_PIXELFORMAT_RGB24, 0));
        if (!shot)
            return std::string("cannot make a picture for the screenshot: ") + SDL_GetError();
        if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0)
            return "cannot write " + file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // At the canvas's own size SDL can read straight into the saved format, with no scaled surface
    // in between.
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 24, SDL_PIXELFORMAT_RGB24));
    if (!shot) return std::string("cannot make a picture for the screenshot: ") + SDL_GetError();
    SDL_SetRenderTarget(renderer_, canvas_);
    // The surface's pitch is passed because its rows may be longer than 3 bytes times the width.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                             shot->pitch) != 0) {
        return std::string("cannot read the canvas: ") + SDL_GetError();
    }
    if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
        return "cannot write " + file.string() + ": " + IMG_GetError();
    }
    return std::nullopt;
}

// `error` is written only when null is returned. The canvas is left as the render target, as it is
// between frames.
SurfacePtr SdlRenderer::ReadCanvas(std::string& error) {
    SurfacePtr read(
        SDL_CreateRGBSurfaceWithFormat(0, pixelW_, pixelH_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!read) {
        error = std::string("cannot make a picture for the screenshot: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderTarget(renderer_, canvas_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels,
                             read->pitch) != 0) {
        error = std::string("cannot read the canvas: ") + SDL_GetError();
        return nullptr;
    }
    return read;
}

// Keeps the canvas's own size where SavePng scales to a fixed one, so at scale 0.5 the file is
// 960x540. The result and the need for a finished frame are as there.
std::optional<std::string> SdlRenderer::SaveCanvasPixels(const std::filesystem::path& file) {
    std::string error;
    SurfacePtr read = ReadCanvas(error);
    if (!read) return error;
    SurfacePtr shot(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!shot) return std::string("cannot make a picture for the screenshot: ") + SDL_GetError();
    if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0)
        return "cannot write " + file.string() + ": " + IMG_GetError();
    return std::nullopt;
}

}  // namespace Engine
