// Sprites' pictures: each kept once at the size its file gives (an SVG rasterised once at
// its document's size), the store that lets pictures go when the chapter has moved on,
// the byte bounds of the text and copy caches, and pictures decoded ahead on worker
// threads drawing exactly what pictures loaded on demand draw.

#include <fstream>

#include "engine/FrameRecord.h"
#include "engine/Sprite.h"
#include "engine/sdl/PictureDecode.h"
#include "engine/sdl/PictureStore.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTestCanvas.h"

using namespace Engine;
using SdlTest::Rgb;

namespace {

// An SVG document: a red upper half and a half-clear blue lower half over `width` x
// `height`, sized by `size` (attributes of the root element).
std::filesystem::path WriteSvg(const std::filesystem::path& file, int width, int height,
                               const std::string& size) {
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << size << ">"
        << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height / 2
        << "\" rx=\"12\" fill=\"#ff0000\"/>"
        << "<circle cx=\"" << width / 2 << "\" cy=\"" << height * 3 / 4 << "\" r=\"" << height / 5
        << "\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>\n";
    return file;
}

// Sprites are assets with a name of their own and cannot be moved: each is made in place.
std::unique_ptr<Sprite> FileSprite(const std::string& name, const std::filesystem::path& file) {
    auto sprite = std::make_unique<Sprite>(name);
    sprite->source = Sprite::Source::File;
    sprite->file = file.string();
    return sprite;
}

// Textures of a small software renderer of their own, for the picture store's tests.
struct StoreTextures {
    SurfacePtr window{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* software = window ? SDL_CreateSoftwareRenderer(window.get()) : nullptr;
    RendererToken token = std::make_shared<const int>(0);
    ~StoreTextures() {
        if (software) SDL_DestroyRenderer(software);
    }
    bool Made() const { return software != nullptr; }
    std::shared_ptr<void> Picture() {
        return HoldTexture(
            SDL_CreateTexture(software, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 10, 10),
            token);
    }
};

class SdlPictures : public SdlTest::RendererCanvas {
  protected:
    // The canvas after one frame of `draw`, as pixels.
    std::unique_ptr<SdlTest::Shot> Frame(const std::function<void()>& draw) {
        R().BeginFrame(Color::Black());
        draw();
        return Finish();
    }
};

bool SamePixels(const SdlTest::Shot& a, const SdlTest::Shot& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            Rgb p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
        }
    return true;
}

}  // namespace

TEST_F(SdlPictures, AnSvgIsKeptOnceAtTheSizeItsDocumentGives) {
    struct Case {
        const char* how;
        std::string size;
    };
    const Case cases[] = {
        {"width and height", "width=\"300\" height=\"180\""},
        {"viewBox only", "viewBox=\"0 0 300 180\""},
        {"both", "width=\"300\" height=\"180\" viewBox=\"0 0 300 180\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Start({});
        auto panelSprite = FileSprite("panel", WriteSvg(Temp(".panel.svg"), 300, 180, c.size));
        Sprite& panel = *panelSprite;
        ASSERT_TRUE(R().PrepareSprite(panel));
        EXPECT_EQ(panel.width, 300);
        EXPECT_EQ(panel.height, 180);
        // One picture of 300 x 180, kept as it was decoded (premultiplied in place) with
        // the span of visible pixels of each row: frames are laid from it, and the texture
        // is only a one-pixel stand-in, not a second copy.
        const std::size_t onePicture = 300u * 180u * 4u + 180u * sizeof(PremultipliedPicture::Span);
        EXPECT_EQ(Sdl().Pictures().Count(), 1u);
        EXPECT_EQ(Sdl().Pictures().Bytes(), onePicture);
        EXPECT_EQ(HeldAlpha(panel.texture), Alpha::Premultiplied);
        SDL_Surface* pixels = HeldPixels(panel.texture);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->w, 300);
        EXPECT_EQ(pixels->h, 180);
        int textureW = 0, textureH = 0;
        SDL_QueryTexture(static_cast<SDL_Texture*>(panel.texture.get()), nullptr, nullptr,
                         &textureW, &textureH);
        EXPECT_EQ(textureW * textureH, 1);

        auto shot = Frame([&] { R().DrawSprite(panel, {100, 100, 300, 180}, 0, Color::White()); });
        EXPECT_EQ(shot->At(250, 250).r, 255);       // the red upper half
        EXPECT_NEAR(shot->At(250, 145).b, 128, 2);  // the half-clear circle below
        // Drawn 1:1 it needs no copy, nor a form of its own for the compositor.
        EXPECT_EQ(Sdl().Copies()->Count(), 0u);
        EXPECT_EQ(Sdl().Pictures().Bytes(), onePicture);
    }
}

TEST_F(SdlPictures, PicturesNotDrawnForLongAreLetGoOverBudgetAndLoadAgain) {
    StoreTextures textures;
    ASSERT_TRUE(textures.Made()) << SDL_GetError();
    const RendererToken& token = textures.token;
    {
        auto picture = [&] { return textures.Picture(); };
        PictureStore store(1000);
        auto old = picture(), recent = picture(), current = picture();
        store.Add(old, 400);
        store.Add(recent, 400);
        for (int f = 0; f < 10; ++f) store.EndFrame();
        store.Touch(recent);
        for (int f = 0; f < PictureStore::kKeepFrames; ++f) {
            store.Touch(current);
            store.EndFrame();
        }
        EXPECT_EQ(store.Released(), 0u) << "under budget nothing goes";
        store.Add(current, 400);  // 1200 bytes now: over
        store.EndFrame();
        EXPECT_EQ(store.Released(), 1u);
        EXPECT_EQ(OwnedTexture(old, token), nullptr) << "the one drawn longest ago went";
        EXPECT_NE(OwnedTexture(recent, token), nullptr);
        EXPECT_NE(OwnedTexture(current, token), nullptr);
        EXPECT_EQ(store.Bytes(), 800u);

        // Pictures drawn within the last few drawn frames stay, even over budget; then go.
        PictureStore tight(100);
        auto busy = picture();
        tight.Add(busy, 400);
        for (int f = 0; f < PictureStore::kKeepFrames; ++f) tight.EndFrame();
        EXPECT_NE(OwnedTexture(busy, token), nullptr);
        tight.EndFrame();
        EXPECT_EQ(OwnedTexture(busy, token), nullptr);
        EXPECT_EQ(tight.Released(), 1u);
        // Nobody holding a picture any more takes it out of the count.
        current.reset();
        store.EndFrame();
        EXPECT_EQ(store.Bytes(), 400u);
    }

    // A sprite whose picture was let go loads it again and draws the same.
    auto flagSprite = FileSprite(
        "flag", SdlTest::WriteTwoColourPng(Temp(".flag.png"), {255, 0, 0, 255}, {0, 0, 255, 255}));
    Sprite& flag = *flagSprite;
    auto draw = [&] {
        R().DrawSprite(flag, {100, 100, 40, 40}, 0, Color::White());
        R().DrawSprite(flag, {300, 100, 90, 70}, 25, Color::White());
    };
    auto before = Frame(draw);
    ReleaseTexture(flag.texture);
    EXPECT_EQ(HeldPixels(flag.texture), nullptr);
    auto after = Frame(draw);
    EXPECT_TRUE(SamePixels(*before, *after));
    EXPECT_NE(HeldPixels(flag.texture), nullptr) << "a picture of its own again";
}

TEST_F(SdlPictures, TextAndCopyCachesKeepToTheirBytes) {
    for (int i = 0; i < 80; ++i) {
        R().BeginFrame(Color::Black());
        R().DrawTextRun("一段很长很长的文字 " + std::to_string(i), {0, 500}, 200, Color::White());
        R().EndFrame();
    }
    EXPECT_LE(Sdl().Text().CachedRunBytes(), SdlText::kRunCacheBytes);
    EXPECT_LT(Sdl().Text().CachedRuns(), 80u) << "the oldest runs were let go";

    auto flagSprite = FileSprite(
        "flag", SdlTest::WriteTwoColourPng(Temp(".flag.png"), {255, 0, 0, 255}, {0, 0, 255, 255}));
    Sprite& flag = *flagSprite;
    for (int side = 400; side < 500; side += 5) {  // each copy small enough to be kept
        R().BeginFrame(Color::Black());
        R().DrawSprite(flag, {100, 100, float(side), float(side)}, 10, Color::White());
        R().EndFrame();
    }
    EXPECT_LE(Sdl().Copies()->Bytes(), SpriteCopies::kDefaultBudget);
    EXPECT_LT(Sdl().Copies()->Count(), Sdl().Copies()->Made());
}

TEST_F(SdlPictures, PrefetchedPicturesDrawWhatPicturesLoadedOnDemandDraw) {
    std::vector<std::filesystem::path> sources;
    for (int i = 0; i < 9; ++i) {
        const int w = 120 + 10 * i, h = 80 + 6 * i;
        if (i % 3 == 2) {
            SDL_Color top{Uint8(30 * i), 200, 40, 255}, bottom{10, Uint8(20 * i), 250, 128};
            sources.push_back(
                SdlTest::WriteTwoColourPng(Temp(".p" + std::to_string(i) + ".png"), top, bottom));
        } else {
            sources.push_back(WriteSvg(
                Temp(".s" + std::to_string(i) + ".svg"), w, h,
                "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\""));
        }
    }
    std::vector<std::unique_ptr<Sprite>> ahead, onDemand;
    for (const auto& file : sources) {
        ahead.push_back(FileSprite("ahead", file));
        onDemand.push_back(FileSprite("on demand", file));
    }
    std::vector<Sprite*> list;
    for (auto& s : ahead) list.push_back(s.get());
    list.push_back(ahead.front().get());  // the same sprite twice loads once
    R().PrefetchSprites(list);
    for (auto& s : ahead) ASSERT_NE(HeldPixels(s->texture), nullptr) << s->file;
    auto draw = [&](std::vector<std::unique_ptr<Sprite>>& sprites) {
        return Frame([&] {
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                Sprite& s = *sprites[i];
                const float x = 20 + 210 * float(i % 9);
                R().DrawSprite(s, {x, 700, float(s.width), float(s.height)}, 0, Color::White());
                R().DrawSprite(s, {x, 400, 150, 120}, 0, {1, 0.5f, 1, 0.8f});
                R().DrawSprite(s, {x, 100, 140, 100}, 33, Color::White());
            }
        });
    };
    auto prefetched = draw(ahead);
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        ASSERT_TRUE(R().PrepareSprite(*onDemand[i]));
        EXPECT_EQ(ahead[i]->width, onDemand[i]->width);
        EXPECT_EQ(ahead[i]->height, onDemand[i]->height);
    }
    auto loaded = draw(onDemand);
    EXPECT_TRUE(SamePixels(*prefetched, *loaded));
    EXPECT_GT(prefetched->Count(0, 0, 1920, 1080, SdlTest::IsRed), 10000);
}

TEST_F(SdlPictures, PrefetchReportsFilesThatCannotBeLoadedAsDrawingThemWould) {
    auto broken = Temp(".broken.png");
    std::ofstream(broken) << "\x89PNG but nothing after";
    auto text = Temp(".notes.txt");
    std::ofstream(text) << "no picture here";
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(bmp, nullptr, SDL_MapRGBA(bmp->format, 0, 255, 0, 255));
    auto bmpFile = Temp(".green.bmp");
    SDL_SaveBMP(bmp, bmpFile.string().c_str());
    SDL_FreeSurface(bmp);
    auto good = SdlTest::WriteTwoColourPng(Temp(".good.png"), {255, 0, 0, 255}, {255, 0, 0, 255});

    auto bed = FileSprite("bed", "/nonexistent/bb-missing-bed.png");
    auto cot = FileSprite("cot", "/nonexistent/bb-missing-bed.png");
    auto badSprite = FileSprite("bad", broken), notesSprite = FileSprite("notes", text);
    auto greenSprite = FileSprite("green", bmpFile), redSprite = FileSprite("red", good);
    Sprite &missing = *bed, &missingToo = *cot, &bad = *badSprite, &notes = *notesSprite;
    Sprite &green = *greenSprite, &red = *redSprite;
    R().PrefetchSprites({&missing, &missingToo, &bad, &notes, &green, &red});

    auto lines = [&](const std::string& part) {
        int n = 0;
        for (const auto& line : log.lines) n += line.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(lines("bb-missing-bed.png"), 2) << "one line for each sprite, as when drawn";
    EXPECT_EQ(lines("sprite \"bed\": cannot load the picture"), 1);
    EXPECT_EQ(lines("sprite \"cot\": cannot load the picture"), 1);
    EXPECT_EQ(lines(broken.filename().string()), 1);
    EXPECT_EQ(lines(text.filename().string()), 1);
    EXPECT_EQ(lines(".good.png") + lines(".green.bmp"), 0);
    for (Sprite* s : {&missing, &missingToo, &bad, &notes}) {
        EXPECT_TRUE(IsPlaceholder(s->texture)) << s->name;
        EXPECT_FALSE(R().PrepareSprite(*s)) << "the placeholder stays, and nothing is logged again";
    }
    EXPECT_EQ(lines("bb-missing-bed.png"), 2);
    EXPECT_EQ(green.width, 30);
    EXPECT_EQ(green.height, 20);

    auto shot = Frame([&] {
        R().DrawSprite(missing, {100, 100, 100, 100}, 0, Color::White());
        R().DrawSprite(green, {300, 100, 30, 20}, 0, Color::White());
        R().DrawSprite(red, {500, 100, 40, 40}, 0, Color::White());
    });
    EXPECT_EQ(shot->Count(100, 100, 200, 200, SdlTest::IsMagenta), 100 * 100);
    EXPECT_EQ(shot->At(310, 110).g, 255);
    EXPECT_EQ(shot->At(520, 120).r, 255);
}

TEST(SdlPictureDecode, DecodesOnWorkersInOrderAndLeavesOtherFormatsToTheCaller) {
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    auto dir = std::filesystem::temp_directory_path();
    const std::string base = "bb-decode-" + std::to_string(::getpid());
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        auto file = dir / (base + "-" + std::to_string(i) + ".svg");
        WriteSvg(file, 50 + i, 30 + i,
                 "viewBox=\"0 0 " + std::to_string(50 + i) + " " + std::to_string(30 + i) + "\"");
        files.push_back(file.string());
    }
    auto bmpFile = dir / (base + ".bmp");
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SaveBMP(bmp, bmpFile.string().c_str());
    SDL_FreeSurface(bmp);
    files.push_back(bmpFile.string());
    files.push_back((dir / (base + "-none.png")).string());

    EXPECT_TRUE(DecodePicture(bmpFile.string(), /*anyFormat=*/false).deferred);
    auto decoded = DecodePictures(files, 4);
    ASSERT_EQ(decoded.size(), files.size());
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(decoded[i].pixels, nullptr) << decoded[i].error;
        EXPECT_EQ(decoded[i].pixels->w, 50 + i);
        EXPECT_EQ(decoded[i].pixels->h, 30 + i);
        EXPECT_EQ(decoded[i].pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
    }
    ASSERT_NE(decoded[12].pixels, nullptr) << decoded[12].error;
    EXPECT_EQ(decoded[12].pixels->w, 7);
    EXPECT_EQ(decoded[13].pixels, nullptr);
    EXPECT_FALSE(decoded[13].error.empty());
    for (const auto& file : files) std::filesystem::remove(file);
    IMG_Quit();
    SDL_Quit();
}

// A game's opaque background over the whole canvas hides the scene it was opened from:
// what comes before it is not drawn, so its pictures are not kept for it; anything that
// leaves a pixel of the scene showing draws the scene as ever.
TEST_F(SdlPictures, WhatAPictureOverTheWholeCanvasHidesIsNotDrawn) {
    auto redFile = SdlTest::WriteTwoColourPng(Temp(".red.png"), {255, 0, 0, 255}, {255, 0, 0, 255});
    auto blueFile =
        SdlTest::WriteTwoColourPng(Temp(".blue.png"), {0, 0, 255, 255}, {0, 0, 255, 255});
    auto clearFile =
        SdlTest::WriteTwoColourPng(Temp(".clear.png"), {0, 0, 255, 255}, {0, 0, 255, 254});
    struct Case {
        const char* what;
        std::filesystem::path* file;
        Rect place;
        float rotation;
        float alpha;
        bool hides;
    };
    const Case cases[] = {
        {"opaque over the whole canvas", &blueFile, {0, 0, 1920, 1080}, 0, 1, true},
        {"larger than the canvas", &blueFile, {-50, -40, 2000, 1200}, 0, 1, true},
        {"mirrored", &blueFile, {1920, 1080, -1920, -1080}, 0, 1, true},
        {"a pixel short on the left", &blueFile, {1, 0, 1919, 1080}, 0, 1, false},
        {"a pixel short at the top", &blueFile, {0, 0, 1920, 1079}, 0, 1, false},
        {"faded", &blueFile, {0, 0, 1920, 1080}, 0, 0.9f, false},
        {"turned", &blueFile, {-100, -100, 2120, 1280}, 1, 1, false},
        {"one pixel row not quite opaque", &clearFile, {0, 0, 1920, 1080}, 0, 1, false},
    };
    // The cover's picture loaded before the frame, or first met in it (a game's background
    // the first time it opens): known to hide the scene either way before that is loaded.
    for (const Case& c : cases) {
        for (bool loadedFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) +
                         (loadedFirst ? ", loaded first" : ", met first in the frame"));
            auto below = FileSprite("below", redFile);
            auto cover = FileSprite("cover", *c.file);
            if (loadedFirst) {
                ASSERT_TRUE(R().PrepareSprite(*cover));
            }
            FrameRecord record(R());
            record.BeginFrame(Color::Black());
            record.DrawSprite(*below, {0, 1, 1920, 1079}, 0, Color::White());  // all but a row
            record.DrawSprite(*cover, c.place, c.rotation, {1, 1, 1, c.alpha});
            record.EndFrame();
            record.DrawOn(R());
            auto error = R().SavePng(shotFile);
            ASSERT_FALSE(error.has_value()) << *error;
            SdlTest::Shot shot(shotFile);
            EXPECT_EQ(R().HidesCanvas(*cover, c.place, c.rotation, {1, 1, 1, c.alpha}), c.hides);
            EXPECT_EQ(HeldPixels(below->texture) == nullptr, c.hides)
                << "the hidden picture is never loaded, a visible one is";
            if (c.hides) {
                EXPECT_EQ(shot.Count(0, 0, 1920, 1080, SdlTest::IsRed), 0);
            } else if (c.alpha == 1 && c.rotation == 0 && c.file == &blueFile) {
                EXPECT_GT(shot.Count(0, 0, 1920, 1080, SdlTest::IsRed), 0)
                    << "the strip left shows";
            }
        }
    }
}

// A picture let go keeps its sprite's size: asking for the sprite (as a scene does every
// frame, drawn or hidden) does not load it again; drawing it does.
TEST_F(SdlPictures, APictureLetGoIsLoadedAgainOnlyWhenDrawn) {
    auto sprite = FileSprite(
        "flag", SdlTest::WriteTwoColourPng(Temp(".flag.png"), {255, 0, 0, 255}, {0, 0, 255, 255}));
    ASSERT_TRUE(R().PrepareSprite(*sprite));
    ReleaseTexture(sprite->texture);
    EXPECT_TRUE(R().PrepareSprite(*sprite));
    EXPECT_EQ(HeldPixels(sprite->texture), nullptr) << "not loaded to be asked about";
    EXPECT_EQ(sprite->width, 40);
    EXPECT_EQ(sprite->height, 40);
    auto shot = Frame([&] { R().DrawSprite(*sprite, {100, 100, 40, 40}, 0, Color::White()); });
    EXPECT_NE(HeldPixels(sprite->texture), nullptr);
    EXPECT_EQ(shot->Count(0, 0, 1920, 1080, SdlTest::IsRed), 40 * 20);
}

// Before a picture is loaded for a frame whose pictures were touched first, the pictures
// that frame does not show make room, even those drawn in the frame just before.
TEST_F(SdlPictures, MakingRoomLetsGoOnlyWhatThisFrameDoesNotShow) {
    StoreTextures textures;
    ASSERT_TRUE(textures.Made()) << SDL_GetError();
    const RendererToken& token = textures.token;
    {
        auto picture = [&] { return textures.Picture(); };
        PictureStore store(1000);
        auto left = picture(), shown = picture(), coming = picture();
        store.Add(left, 400);
        store.Add(shown, 400);
        store.EndFrame();  // both drawn in the frame before
        store.Touch(shown);
        store.MakeRoom();
        EXPECT_EQ(store.Released(), 0u) << "under budget nothing goes";
        store.Add(coming, 400);  // over budget now
        store.MakeRoom();
        EXPECT_EQ(store.Released(), 1u);
        EXPECT_EQ(OwnedTexture(left, token), nullptr) << "not shown by this frame";
        EXPECT_NE(OwnedTexture(shown, token), nullptr);
        EXPECT_NE(OwnedTexture(coming, token), nullptr);
        EXPECT_EQ(store.Bytes(), 800u);
    }
}
