// Loading content packs: every kind of field, template copies, and the report of mistakes.

#include <gtest/gtest.h>

#include "content/ContentPack.h"
#include "engine/AudioClip.h"
#include "engine/Scene.h"
#include "model/EventData.h"
#include "model/ItemData.h"

using namespace Engine;

namespace {

// Loads a good and a broken fixture pack and compares the results with what their files should
// give. LoaderProbe is a component with fields of many kinds, ProbeInner a record nested in it,
// and both list their fields by name so that the loader can fill them. GoodPack loads afresh for
// each test, which then looks up objects, records and templates and follows the references between
// them. The broken pack must give no pack at all, but a list of problems, each with file, place
// and reason.
struct ProbeInner {
    BB_RECORD(ProbeInner)
    int depth = 0;
    std::vector<std::string> names;
};
void ProbeInner::Describe(TypeBuilder<ProbeInner>& b) {
    b.Field("depth", &ProbeInner::depth);
    b.Field("names", &ProbeInner::names);
}

class LoaderProbe : public Component {
    BB_COMPONENT(LoaderProbe)
  public:
    // The defaults written here differ from the values the good pack is expected to give, so a
    // field left unfilled shows up in the test.
    int count = 0;
    float ratio = 0;
    std::string label;
    char32_t sign = U'?';
    Color tint;
    Vec3 where;
    Model::ItemState state = Model::ItemState::未获得;
    ObjectRef self, sibling, hintTemplate;
    Ref<LoaderProbe> partner;
    Sprite* picture = nullptr;
    TextAsset* script = nullptr;
    Model::EventDataSo* event = nullptr;
    AudioClip* clip = nullptr;
    std::vector<int> numbers;
    // Can hold values of different types; the test expects a string in it.
    OpArg argument;
    ProbeInner inner;
    // After Awake this is false only if the label was already "小熊" while the event was still null.
    // Probes with another label need no event and get true.
    bool awakeSawEvent = false;

  protected:
    // Records and fields are complete before any creation hook runs.
    void Awake() override { awakeSawEvent = event != nullptr || label != "小熊"; }
};
// Only these keys are accepted in a pack file. The broken pack's "colour" is not among them and
// must be reported as an unknown field.
void LoaderProbe::Describe(TypeBuilder<LoaderProbe>& b) {
    b.Field("count", &LoaderProbe::count);
    b.Field("ratio", &LoaderProbe::ratio);
    b.Field("label", &LoaderProbe::label);
    b.Field("sign", &LoaderProbe::sign);
    b.Field("tint", &LoaderProbe::tint);
    b.Field("where", &LoaderProbe::where);
    b.Field("state", &LoaderProbe::state);
    b.Field("self", &LoaderProbe::self);
    b.Field("sibling", &LoaderProbe::sibling);
    b.Field("hintTemplate", &LoaderProbe::hintTemplate);
    b.Field("partner", &LoaderProbe::partner);
    b.Field("picture", &LoaderProbe::picture);
    b.Field("script", &LoaderProbe::script);
    b.Field("event", &LoaderProbe::event);
    b.Field("clip", &LoaderProbe::clip);
    b.Field("numbers", &LoaderProbe::numbers);
    b.Field("argument", &LoaderProbe::argument);
    b.Field("inner", &LoaderProbe::inner);
}

// Ends in a slash, so a test just appends the name of the pack's folder.
const std::string kPacks = std::string(BB_SOURCE_DIR) + "/tests/fixtures/packs/";

struct GoodPack : ::testing::Test {
    std::unique_ptr<Content::ContentPack> pack;  // declared first: outlives the scene
    Scene scene;
    Content::Problems problems;
    // A constructor cannot use fatal assertions, so the tests check the pack themselves before
    // they touch it. The load is in the body because scene and problems are built after pack.
    GoodPack() { pack = Content::LoadPack(kPacks + "good", scene, problems); }
};

}  // namespace

TEST_F(GoodPack, LoadsEveryKindOfField) {
    ASSERT_TRUE(pack) << problems.Report();
    SceneObject* e1 = scene.Find("World/s01_e01");
    SceneObject* e2 = scene.Find("World/s01_e02");
    ASSERT_TRUE(e1 && e2);
    // The layer is kept as an index; asking the scene for it by name keeps the test free of the
    // layers' order.
    EXPECT_EQ(e1->layer, scene.LayerIndex("InteractEvent"));
    EXPECT_EQ(e1->localPosition, (Vec3{1.5f, -2, 0}));
    EXPECT_EQ(e1->localScale, (Vec3{2, 2, 1}));
    // An inactive object is still built and still found by its path.
    EXPECT_FALSE(e2->activeSelf());

    auto* p = e1->GetComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->ratio, 0.5f);
    EXPECT_EQ(p->label, "小熊");
    EXPECT_EQ(p->sign, U'|');
    // Colour channels run from 0 to 1, so hexadecimal E4, which is 228, becomes 228 / 255, about
    // 0.894.
    EXPECT_NEAR(p->tint.g, 0xE4 / 255.0, 1e-6);
    EXPECT_EQ(p->where, (Vec3{1, 2, 3}));
    EXPECT_EQ(p->state, Model::ItemState::已获得);
    EXPECT_EQ(p->self.Get(), e1);
    EXPECT_EQ(p->sibling.Get(), e2);
    // This reference leads to a component, not to an object: the probe sitting on the second
    // event.
    EXPECT_EQ(p->partner.Get(), e2->GetComponent<LoaderProbe>());
    // The field refers to the pack's template itself, not to a copy of it.
    EXPECT_EQ(p->hintTemplate.Get(), pack->Template("templates/hint.json"));
    EXPECT_EQ(p->picture, pack->Find<Sprite>("bear"));
    EXPECT_EQ(p->picture->source, Sprite::Source::Emoji);
    ASSERT_NE(p->script, nullptr);
    // The script arrives as raw text, with its line breaks and its "|>" command still in place.
    EXPECT_EQ(p->script->text, "姓名_护士\n你好，小熊！|>DH_0_结束\n");
    EXPECT_EQ(p->event, pack->Find<Model::EventDataSo>("s01_e01"));
    ASSERT_NE(p->clip, nullptr);
    EXPECT_FALSE(p->clip->file.empty());
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    // std::get throws if another type is held, so this checks the type as well as the value.
    EXPECT_EQ(std::get<std::string>(p->argument), "采血管");
    EXPECT_EQ(p->inner.depth, 7);
    EXPECT_EQ(p->inner.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(p->awakeSawEvent);
    EXPECT_TRUE(p->IsAwake());
    // The component's own switch, separate from its object's active flag checked above.
    EXPECT_FALSE(e2->GetComponent<LoaderProbe>()->enabled());
}

TEST_F(GoodPack, BuildsRecordsWithTheirReferences) {
    ASSERT_TRUE(pack) << problems.Report();
    auto* event = pack->Find<Model::EventDataSo>("s01_e01");
    auto* pool = pack->Find<Model::EventPoolSo>("AllEvents");
    ASSERT_TRUE(event && pool);
    EXPECT_TRUE(event->eventSaveData.isAuto);
    EXPECT_EQ(event->eventSaveData.eventIndex, 2);
    EXPECT_EQ(event->eventSaveData.exchangeImageIndex, -1);  // untouched fields keep their default
    EXPECT_EQ(event->eventDefaultSet.EventID(), "s01_e01");
    // Fatal on failure, because the second image is read next.
    ASSERT_EQ(event->eventDefaultSet.exchangedImages.size(), 2u);
    EXPECT_FLOAT_EQ(event->eventDefaultSet.exchangedImages[1]->pixelsPerUnit, 50);
    // The pool must point to the very record that Find returns, not to an equal copy.
    EXPECT_EQ(pool->eventPool, (std::vector<Model::EventDataSo*>{event}));
    // Two eighths and a quarter at 120 beats a minute: one second of synthesised sound.
    auto* tune = pack->Find<AudioClip>("tune");
    ASSERT_NE(tune, nullptr);
    tune->WaitReady();  // synthesised in the background
    // At 120 beats a minute a quarter lasts 0.5 seconds and an eighth 0.25, so 0.25 + 0.25 + 0.5 =
    // 1 second, which is as many samples as the rate.
    EXPECT_EQ(tune->samples.size(), static_cast<std::size_t>(tune->sampleRate));
    EXPECT_EQ(pack->RecordCount(), 2u);
    // World and its two events make three, so the objects inside the template are not counted.
    EXPECT_EQ(pack->ObjectCount(), 3u);
    EXPECT_EQ(pack->TemplateCount(), 1u);
}

TEST_F(GoodPack, TemplateCopiesPointIntoTheCopy) {
    ASSERT_TRUE(pack) << problems.Report();
    SceneObject* tmpl = pack->Template("templates/hint.json");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // A template is inactive, so its components must not have had their creation hook run.
    EXPECT_FALSE(tmpl->Find("Arrow")->GetComponent<LoaderProbe>()->IsAwake());
    // Copying under an active parent wakes the copy at once: the checks below run without a frame
    // in between.
    SceneObject* copy = scene.Instantiate(*tmpl, scene.Find("World"));
    auto* arrow = copy->Find("Arrow")->GetComponent<LoaderProbe>();
    EXPECT_TRUE(arrow->IsAwake());
    EXPECT_EQ(arrow->self.Get(), copy);                            // inside: the copy
    EXPECT_EQ(arrow->sibling.Get(), scene.Find("World/s01_e01"));  // outside: unchanged
}

TEST(BrokenPack, ReportsEveryMistakeWithItsPlace) {
    Scene scene;
    Content::Problems problems;
    auto pack = Content::LoadPack(kPacks + "broken", scene, problems);
    EXPECT_FALSE(pack);
    // File and place must match exactly, while the reason only has to occur within the message.
    struct Expected {
        const char* file;
        const char* where;
        const char* reason;
    };
    // Indices in a place count from 0. The text file's entry has an empty place, since the
    // complaint is about the file and not a value in it. Scene, sprites, texts and records all
    // appear, so loading must go on past the first mistake.
    const Expected expected[] = {
        {"scene.json", "/objects/0/layer", "unknown layer \"Nope\""},
        {"scene.json", "/objects/0/children/0/components/0/type",
         "unknown component type \"NoSuchThing\""},
        {"scene.json", "/objects/0/children/0/components/1/colour",
         "unknown field \"colour\" of LoaderProbe"},
        {"scene.json", "/objects/0/children/0/components/1/count",
         "wrong value type: expected a whole number, got a string"},
        {"scene.json", "/objects/0/children/0/components/1/sibling",
         "dangling reference: no scene object \"../nobody\""},
        {"scene.json", "/objects/0/children/0/components/1/state", "unknown value \"丢失\""},
        {"scene.json", "/objects/0/children/0/components/1/picture",
         "dangling reference: no Sprite named \"bera\""},
        {"sprites/sprites.json", "/1", "duplicate asset name \"bear\""},
        {"sprites/sprites.json", "/2/file", "missing file \"art/missing.png\""},
        {"sprites/sprites.json", "/3/file", "may not use \"..\""},
        {"texts/broken.txt", "", "bad UTF-8"},
        {"records/records.json", "/0/eventSaveData/isNew",
         "wrong value type: expected true or false, got a string"},
    };
    for (const Expected& e : expected) {
        bool found = false;
        // One problem has to match in all three parts; a right place with a wrong reason does not
        // count.
        for (const Content::Problem& p : problems.List())
            found |= p.file == e.file && p.where == e.where &&
                     p.reason.find(e.reason) != std::string::npos;
        EXPECT_TRUE(found) << "missing: " << e.file << ": " << e.where << ": " << e.reason
                           << "\nreport:\n"
                           << problems.Report();
    }
    // With each expected entry found above, an equal count leaves no room for extra reports that
    // merely follow from an earlier mistake.
    EXPECT_EQ(problems.Count(), std::size(expected)) << problems.Report();
}

TEST(BrokenPack, MissingFolderOrSceneIsReported) {
    Scene scene;
    Content::Problems problems;
    EXPECT_FALSE(Content::LoadPack(kPacks + "no-such-pack", scene, problems));
    // A missing folder must give a single problem, not one for each file that could not be read.
    ASSERT_EQ(problems.Count(), 1u);
    EXPECT_NE(problems.List()[0].reason.find("does not exist"), std::string::npos);
}
