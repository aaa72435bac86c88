/*
 * Turns a pack's text and JSON files into assets and a scene tree, in two passes. Assets are
 * registered and objects built first, while the field values of records and components wait in a
 * queue; they are read once the names and objects exist, so a reference may point to something
 * written later. Mistakes go to a shared list with their file and JSON pointer, and loading
 * carries on, so one run can report many. Parsed documents are kept because the queue points into
 * them, and templates used inside objects are expanded by the same builder.
 */
#include "content/Loader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Synth.h"
#include "engine/Utf8.h"

namespace fs = std::filesystem;

namespace Content {

namespace {
constexpr int kMaxDepth = 128;  // deeper trees are a mistake, not a scene

// Words for the messages about wrong values. Whole, unsigned and fractional numbers are separate
// kinds in the JSON library; they share the default case and read alike.
std::string JsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// "texts/intro.txt" gives "intro". Folder and extension are lost, so two text files with the same
// stem would be refused by AddAsset as duplicates.
std::string Stem(const std::string& file) {
    return fs::path(file).stem().string();
}

// JSON pointers separate their steps with '/', so a key holding one has to be escaped:
// "Panel/Title" becomes "Panel~1Title". '~' starts an escape and becomes "~0" itself. Keys of
// "set" are paths, so this happens in ordinary packs.
std::string EscapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

// Steps down to a member: "/objects/0" with "components" gives "/objects/0/components". The holder
// goes along unchanged, so a relative path in a nested field still starts from the object that
// holds the component.
Loader::Where Loader::Where::At(const std::string& key) const {
    return {file, path + "/" + EscapePointer(key), holder};
}
Loader::Where Loader::Where::At(std::size_t index) const {
    return {file, path + "/" + std::to_string(index), holder};
}

Loader::Loader(const PackFiles& files, Engine::Scene& scene, ContentPack& pack, Problems& problems)
    : files_(files), scene_(scene), pack_(pack), problems_(problems) {}

void Loader::Problem(const Where& where, std::string reason) {
    problems_.Add(where.file, where.path, std::move(reason));
}

// The order matters. Assets are registered before any field is read, because references are looked
// up by name; objects and templates are all built before FillPending, because fields may point at
// them. The result looks at the whole problem list, which the caller shares, so an entry already
// there before the call makes the run fail as well.
bool Loader::Run() {
    LoadTexts();
    LoadSprites();
    LoadSounds();
    LoadRecords();
    scene_.BeginLoad();
    LoadScene();
    LoadTemplates();
    FillPending();
    // The caller wakes the scene (scene.EndLoad), or discards the half-built one unwoken.
    return problems_.Empty();
}

// ---- files and JSON -------------------------------------------------------------------

const Loader::Json* Loader::ReadJson(const std::string& file) {
    // A file that failed is remembered as null, so `known` may hand back null without a second
    // report. Callers test the result and simply leave.
    if (auto known = parsed_.find(file); known != parsed_.end()) return known->second;
    const Json* doc = ParseJson(file);
    parsed_[file] = doc;  // a file used by many objects is read and reported once
    return doc;
}

const Loader::Json* Loader::ParseJson(const std::string& file) {
    std::string reason;
    auto full = files_.Resolve(file, reason);
    if (!full) {
        problems_.Add(file, "", reason);
        return nullptr;
    }
    auto text = files_.Read(*full, &reason);
    if (!text) {
        problems_.Add(file, "", reason);
        return nullptr;
    }
    try {
        // The address of this document is kept in parsed_ and addresses inside it in pending_, so
        // documents_ must not move its elements when it grows, and must live until FillPending is
        // done.
        documents_.push_back(Json::parse(*text));
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message starts with its own id and the position, up to the first colon.
        // The byte is already given as the place, so only what follows ": " is kept: "... column
        // 5: syntax error" leaves "syntax error".
        std::string what = e.what();
        bool utf8 = what.find("UTF-8") != std::string::npos;
        problems_.Add(file, "byte " + std::to_string(e.byte),
                      utf8 ? "bad UTF-8: the file must be saved as UTF-8"
                           : "not valid JSON: " + what.substr(what.find(':') + 2));
        return nullptr;
    }
    return &documents_.back();
}

// Takes ownership of the asset and registers it under its kind. Names are unique within one kind
// only, so a sprite and a sound may share a name. On false the asset is destroyed with the
// parameter, and a caller that kept its bare pointer must not follow it any more.
bool Loader::AddAsset(std::unique_ptr<Engine::Asset> asset, const std::string& kind,
                      const Where& where) {
    auto& names = pack_.byKind_[kind];
    if (asset->name.empty()) {
        Problem(where, "a " + kind + " needs a name");
        return false;
    }
    if (names.count(asset->name)) {
        Problem(where, "duplicate asset name \"" + asset->name + "\" for a " + kind);
        return false;
    }
    // Both indexes take the bare pointer before the move, since `asset` is null afterwards. The
    // asset itself stays where it is, so these pointers hold as long as owned_ does.
    names[asset->name] = asset.get();
    pack_.ordered_[kind].push_back(asset.get());
    pack_.owned_.push_back(std::move(asset));
    return true;
}

// ---- texts, sprites, sounds -------------------------------------------------------------

void Loader::LoadTexts() {
    for (const std::string& file : files_.List("texts", ".txt")) {
        std::string reason;
        auto full = files_.Resolve(file, reason);
        // Whichever of the two steps fails leaves its message in `reason`; the empty optional
        // covers both cases.
        auto text = full ? files_.Read(*full, &reason) : std::nullopt;
        if (!text) {
            problems_.Add(file, "", reason);
            continue;
        }
        // JSON files get this check from the parser. Plain text passes through no parser, so it is
        // checked here.
        if (!Engine::Utf8::IsValid(*text)) {
            problems_.Add(file, "", "bad UTF-8: the file must be saved as UTF-8");
            continue;
        }
        AddAsset(std::make_unique<Engine::TextAsset>(Stem(file), std::move(*text)), "TextAsset",
                 {file, "", nullptr});
    }
}

// Walks the JSON files of a folder, each a list of objects, and calls `read` for the entries that
// are objects. `what` is the word for the messages: "sprite" gives "a sprite file holds a list of
// sprites". A bad file or entry is reported and skipped, and the rest is still read.
void Loader::ForEachEntry(const std::string& folder, const std::string& what,
                          const std::function<void(const Json&, const Where&)>& read) {
    for (const std::string& file : files_.List(folder, ".json")) {
        const Json* doc = ReadJson(file);
        if (!doc) continue;
        Where top{file, "", nullptr};
        if (!doc->is_array()) {
            Problem(top, "a " + what + " file holds a list of " + what + "s");
            continue;
        }
        for (std::size_t i = 0; i < doc->size(); ++i) {
            if (!(*doc)[i].is_object()) {
                Problem(top.At(i), "a " + what + " is an object with a name");
                continue;
            }
            // The entry is passed by reference into the kept document, not as a copy. LoadRecords
            // relies on this, as it stores the entry's address for later.
            read((*doc)[i], top.At(i));
        }
    }
}

// Turns a path written in the pack into the full path of an existing kind of file, or reports why
// not. `value` must be a string, which the callers test first. The extension is compared exactly,
// so ".PNG" does not pass for ".png".
std::optional<std::string> Loader::PackFile(const Json& value,
                                            std::initializer_list<std::string_view> extensions,
                                            const std::string& what, const Where& where) {
    std::string reason, path = value.get<std::string>();
    auto full = files_.Resolve(path, reason);
    if (!full) {
        Problem(where, reason);
        return std::nullopt;
    }
    std::string ext = fs::path(path).extension().string(), listed;
    for (std::string_view allowed : extensions) {
        if (ext == allowed) return full->string();
        // The list for the message is gathered while the search fails, so it is complete by the
        // time it is needed: ".png or .svg".
        listed += (listed.empty() ? "" : " or ") + std::string(allowed);
    }
    Problem(where, "a " + what + " must be a " + listed + " file");
    return std::nullopt;
}

void Loader::LoadSprites() {
    ForEachEntry("sprites", "sprite", [&](const Json& j, const Where& at) {
        auto sprite = std::make_unique<Engine::Sprite>();
        // A mistake clears `ok` but does not end the loop, so the other keys of the same sprite
        // are checked and reported too. Only a sprite without mistakes is added.
        bool ok = true;
        // One side of a sprite: a whole number from 1 to 4096. Zero, 4097 and a fraction such as
        // 64.5 are refused.
        auto size = [](const Json& v) {
            return v.is_number_integer() && v.get<long>() > 0 && v.get<long>() <= 4096;
        };
        for (auto& [key, value] : j.items()) {
            Where w = at.At(key);
            if (key == "name" && value.is_string()) {
                sprite->name = value.get<std::string>();
            } else if (key == "file" && value.is_string()) {
                if (auto file = PackFile(value, {".png", ".svg"}, "picture", w)) {
                    sprite->source = Engine::Sprite::Source::File;
                    sprite->file = *file;
                } else {
                    ok = false;
                }
            } else if (key == "emoji" && value.is_string()) {
                sprite->source = Engine::Sprite::Source::Emoji;
                sprite->emoji = value.get<std::string>();
            } else if (key == "size" && size(value)) {
                // A single number makes a square: 64 gives 64 by 64, while [64, 32] in the next
                // branch gives both sides.
                sprite->width = sprite->height = value.get<int>();
            } else if (key == "size" && value.is_array() && value.size() == 2 && size(value[0]) &&
                       size(value[1])) {
                sprite->width = value[0].get<int>();
                sprite->height = value[1].get<int>();
            } else if (key == "pixelsPerUnit" && value.is_number() && value.get<double>() > 0) {
                sprite->pixelsPerUnit = value.get<float>();
            } else if (key == "name" || key == "file" || key == "emoji" || key == "size" ||
                       key == "pixelsPerUnit") {
                // The branches above test the key together with its value, so a known key gets
                // here only when its value did not fit, a size of 5000 included. This branch has
                // to stay after them.
                Problem(w,
                        "wrong value type: " + JsonKind(value) + " does not fit \"" + key + "\"");
                ok = false;
            } else {
                Problem(w, "unknown field \"" + key +
                               "\" (fields: name, file, emoji, size, pixelsPerUnit)");
                ok = false;
            }
        }
        // Placeholder here means that neither a file nor an emoji was taken. With `ok` already
        // false the reason may be a bad file that was reported above, so a second message is held
        // back.
        if (sprite->source == Engine::Sprite::Source::Placeholder && ok) {
            Problem(at, "a sprite needs a \"file\" or an \"emoji\"");
            ok = false;
        }
        if (ok) AddAsset(std::move(sprite), "Sprite", at);
    });
}

// Reads tempo, voice and volume into `settings`. Each is checked on its own, so several mistakes
// are reported together. A setting that is absent or refused leaves the value the caller passed
// in. Both ends of the ranges are allowed: a tempo of 20 or 400 and a volume of 0 or 1 pass.
bool Loader::ReadSynthSettings(const Json& j, const Where& where, Engine::SynthSettings& settings) {
    bool ok = true;
    if (j.contains("tempo")) {
        const Json& t = j["tempo"];
        if (t.is_number() && t.get<double>() >= 20 && t.get<double>() <= 400)
            settings.tempo = t.get<float>();
        else
            Problem(where.At("tempo"), "tempo is a number of beats a minute from 20 to 400"),
                ok = false;
    }
    if (j.contains("voice")) {
        const Json& v = j["voice"];
        if (v == "sine")
            settings.voice = Engine::SynthVoice::Sine;
        else if (v == "triangle")
            settings.voice = Engine::SynthVoice::Triangle;
        else
            Problem(where.At("voice"), "voice is \"sine\" or \"triangle\""), ok = false;
    }
    if (j.contains("volume")) {
        const Json& v = j["volume"];
        if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1)
            settings.volume = v.get<float>();
        else
            Problem(where.At("volume"), "volume is a number from 0 to 1"), ok = false;
    }
    if ((j.contains("tempo") || j.contains("voice") || j.contains("volume")) &&
        !j.contains("notes"))
        Problem(where, "tempo, voice and volume go with \"notes\""), ok = false;
    return ok;
}

void Loader::LoadSounds() {
    // Tunes are read here, so their mistakes are reported with the pack's, and rendered
    // on threads of their own: the first frame does not wait for a minute of music.
    struct Tune {
        Engine::AudioClip* clip;
        std::string notes;
        Engine::SynthSettings settings;
    };
    // Rendering waits in this list until the whole folder has been read, so a mistake in the last
    // sound keeps the first from starting a thread.
    std::vector<Tune> tunes;
    ForEachEntry("sounds", "sound", [&](const Json& j, const Where& at) {
        auto clip = std::make_unique<Engine::AudioClip>();
        bool ok = true, hasSource = false;
        for (auto& [key, value] : j.items()) {
            Where w = at.At(key);
            if (key == "name" && value.is_string()) {
                clip->name = value.get<std::string>();
            } else if (key == "file" && value.is_string()) {
                if (auto file = PackFile(value, {".ogg", ".wav"}, "sound", w)) {
                    clip->file = *file;
                    hasSource = true;
                } else {
                    ok = false;
                }
            } else if (key == "notes" && value.is_string()) {
                // The settings are read here, in one go, and not as their keys come by, because
                // checking the notes needs all of them whatever the order of the keys.
                Engine::SynthSettings settings;
                settings.sampleRate = Engine::AudioClip::kPlayRate;  // what the mixer plays
                if (!ReadSynthSettings(j, at, settings)) ok = false;
                std::string tune = value.get<std::string>();
                for (const std::string& problem : Engine::Synth::Check(tune, settings))
                    Problem(w, problem), ok = false;
                // The bare pointer stays right after the clip moves into the pack, as only its
                // owner changes. A later key may still turn out wrong; the entry is then taken out
                // again below.
                if (ok) tunes.push_back({clip.get(), std::move(tune), settings});
                hasSource = true;
            } else if (key == "tempo" || key == "voice" || key == "volume") {
                // read with "notes"
            } else if (key == "name" || key == "file" || key == "notes") {
                Problem(w,
                        "wrong value type: " + JsonKind(value) + " does not fit \"" + key + "\"");
                ok = false;
            } else {
                Problem(w, "unknown field \"" + key +
                               "\" (fields: name, file, notes, tempo, voice, volume)");
                ok = false;
            }
        }
        // hasSource is set even when the notes were refused, and a refused file clears `ok`, so
        // this message comes only when no source was given.
        if (!hasSource && ok) {
            Problem(at, "a sound needs a \"file\" or \"notes\"");
            ok = false;
        }
        // The address is taken before the move. After a failed AddAsset the clip is gone, so
        // `added` serves only for comparison, to find its tune in the list.
        Engine::AudioClip* added = clip.get();
        if (!ok || !AddAsset(std::move(clip), "AudioClip", at))
            std::erase_if(tunes, [&](const Tune& t) { return t.clip == added; });
    });
    if (!problems_.Empty()) return;  // the pack will not be played
    for (Tune& t : tunes) {
        // The notes are moved and the settings copied into the job, because `tunes` ends with this
        // function while the job may still be running.
        t.clip->MakeInBackground(
            [notes = std::move(t.notes), settings = t.settings](Engine::AudioClip& clip) {
                Engine::Synth::Fill(clip, notes, settings);
            });
    }
}

// ---- records ---------------------------------------------------------------------------------

void Loader::LoadRecords() {
    ForEachEntry("records", "record", [&](const Json& j, const Where& at) {
        if (!j.contains("type") || !j["type"].is_string()) {
            Problem(at, "a record is an object with a \"type\" and a \"name\"");
            return;
        }
        std::string typeName = j["type"].get<std::string>();
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(typeName);
        // A registered type without createAsset is not a record, so it gets the same message as an
        // unknown name.
        if (!type || !type->createAsset) {
            Problem(at.At("type"), "unknown record type \"" + typeName + "\"");
            return;
        }
        auto asset = type->createAsset();
        // A missing or wrong name is not reported here: the asset keeps the name it was created
        // with, and AddAsset refuses an empty one.
        if (j.contains("name") && j["name"].is_string()) asset->name = j["name"].get<std::string>();
        // Taken before the move, since `asset` is null after it. The record stays at the same
        // address in the pack, so `object` can wait in pending_.
        void* object = type->assetObject(asset.get());
        if (AddAsset(std::move(asset), typeName, at)) {
            ++pack_.recordCount_;
            // The fields wait because they may name records not yet read. `at` has no holder, so a
            // relative object path inside a record is refused later. "type" and "name" are used up
            // here and would otherwise be reported as unknown fields.
            pending_.push_back({object, type, &j, at, {"type", "name"}});
        }
    });
}

// ---- objects ---------------------------------------------------------------------------------

void Loader::LoadScene() {
    const std::string file = "scene.json";
    const Json* doc = ReadJson(file);
    if (!doc) return;
    Where top{file, "", nullptr};
    if (!doc->is_object()) {
        Problem(top, "the scene is an object with \"layers\" and \"objects\"");
        return;
    }
    // An unknown key is reported, but the objects are still built so that their mistakes show up
    // in the same run.
    for (auto& [key, value] : doc->items()) {
        if (key != "layers" && key != "objects")
            Problem(top.At(key), "unknown field \"" + key + "\" (fields: layers, objects)");
    }
    // Layers come before the objects, because ApplyObjectKeys looks a layer name up at once and
    // does not queue it.
    if (doc->contains("layers")) {
        const Json& layers = (*doc)["layers"];
        if (!layers.is_array())
            Problem(top.At("layers"), "\"layers\" is a list of names");
        else
            for (std::size_t i = 0; i < layers.size(); ++i) {
                if (layers[i].is_string())
                    scene_.DefineLayer(layers[i].get<std::string>());
                else
                    Problem(top.At("layers").At(i), "a layer name is a string");
            }
    }
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Problem(top, "the scene needs a list \"objects\"");
        return;
    }
    const Json& objects = (*doc)["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        BuildObject(objects[i], nullptr, false, top.At("objects").At(i), 0);
}

void Loader::LoadTemplates() {
    // Each file becomes one sleeping root, filed under its path in the pack. A scene object that
    // uses a template does not need this step, since BuildFromTemplate expands the JSON itself;
    // these roots are for fields that refer to a template.
    for (const std::string& file : files_.List("templates", ".json")) {
        const Json* doc = ReadJson(file);
        if (!doc) continue;
        Engine::SceneObject* root = BuildObject(*doc, nullptr, true, {file, "", nullptr}, 0);
        // A template that could not be built is left out, so a field referring to it is reported
        // as dangling too.
        if (root) pack_.templates_[file] = root;
    }
}

// Builds one object with its components and children under `parent`, or as a root when `parent` is
// null. Returns null when the object itself cannot be made; the problem is reported by then.
// Mistakes in its keys or children are reported as well, but the object is still returned.
Engine::SceneObject* Loader::BuildObject(const Json& j, Engine::SceneObject* parent,
                                         bool inTemplate, const Where& where, int depth) {
    // A root has depth 0, so depth 128 is still built and 129 is refused. Children and template
    // expansion both add one, which bounds the recursion for either kind of nesting.
    if (depth > kMaxDepth) {
        Problem(where, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (j.is_object() && j.contains("template"))
        return BuildFromTemplate(j, parent, inTemplate, where, depth);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        Problem(where, "a scene object is an object with a \"name\" (or a \"template\" file)");
        return nullptr;
    }
    // Only the root of a template is created as a template. Its descendants have a parent and are
    // made as ordinary objects beneath it.
    Engine::SceneObject* object = inTemplate && !parent
                                      ? scene_.CreateTemplate(j["name"].get<std::string>())
                                      : scene_.CreateObject(j["name"].get<std::string>(), parent);
    // Counts what stands in the scene, copies of templates included, but not the templates
    // themselves.
    if (!inTemplate) ++pack_.objectCount_;
    // For a copy, `where` is the template's own file with an empty pointer, so the origin names
    // the template and not the place that uses it.
    pack_.origins_[object] = {where.file, where.path};
    ApplyObjectKeys(j, *object, inTemplate, where, depth, {"name"});
    return object;
}

// Builds the template's JSON afresh under `parent` and then lays the keys of `j` over the result.
// Nothing is cloned from the roots in the pack. Null means the problem has been reported.
Engine::SceneObject* Loader::BuildFromTemplate(const Json& j, Engine::SceneObject* parent,
                                               bool inTemplate, const Where& where, int depth) {
    const Json& fileValue = j["template"];
    if (!fileValue.is_string()) {
        Problem(where.At("template"), "\"template\" names a JSON file of the pack");
        return nullptr;
    }
    const std::string file = fileValue.get<std::string>();
    // expanding_ holds the templates being expanded right now, outermost first. If a.json has a
    // child using b.json and b.json one using a.json, the chain read is "a.json -> b.json ->
    // a.json". Without this test the nesting would go on until the depth limit and give a less
    // helpful message.
    if (std::find(expanding_.begin(), expanding_.end(), file) != expanding_.end()) {
        std::string chain;
        for (const std::string& f : expanding_) chain += f + " -> ";
        Problem(where.At("template"), "the template uses itself: " + chain + file);
        return nullptr;
    }
    // The length test comes first, because size() - 5 would wrap around for a shorter name.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) {
        Problem(where.At("template"), "\"" + file + "\" is not a .json file");
        return nullptr;
    }
    // ReadJson would resolve the path as well, but it would report against the missing file.
    // Testing here puts the message at the place that names it.
    if (std::string reason; !files_.Resolve(file, reason)) {
        Problem(where.At("template"), "no template file \"" + file + "\": " + reason);
        return nullptr;
    }
    const Json* doc = ReadJson(file);
    if (!doc) return nullptr;
    // Pushed only while this copy is built, so using one template twice side by side is fine. The
    // pop comes before the null test, so a failed build leaves no entry behind.
    expanding_.push_back(file);
    Engine::SceneObject* object =
        BuildObject(*doc, parent, inTemplate, {file, "", parent}, depth + 1);
    expanding_.pop_back();
    if (!object) return nullptr;
    // The copy's own keys go over the template's: a new name, another place, more
    // components and children, and "set" for fields deeper inside.
    if (j.contains("name")) {
        if (j["name"].is_string())
            object->name = j["name"].get<std::string>();
        else
            Problem(where.At("name"), "a name is a string");
    }
    // Components and children listed here are added to those of the template and replace none.
    // "position", "layer" and the like overwrite what the template gave.
    ApplyObjectKeys(j, *object, inTemplate, where, depth, {"name", "template", "set"});
    // Comes last, so that its paths also find the children and components just added by the copy's
    // own keys.
    if (j.contains("set")) ApplySet(j["set"], *object, inTemplate, where.At("set"), depth);
    return object;
}

// Changes objects inside a finished copy. A key with '#' names a component and its value holds
// fields of that component; a key without one names an object and its value holds object keys. An
// entry that finds nothing is reported and the next one is tried.
void Loader::ApplySet(const Json& set, Engine::SceneObject& root, bool inTemplate,
                      const Where& where, int depth) {
    if (!set.is_object()) {
        Problem(where,
                "\"set\" maps \"path\" or \"path#Component\" inside the copy to what changes");
        return;
    }
    for (auto& [key, value] : set.items()) {
        const Where w = where.At(key);
        std::string path = key, componentType;
        // "Panel/Title#Label" gives the path "Panel/Title" and the type "Label". "#Label" leaves
        // an empty path, which means a component of the copy's root.
        if (auto hash = key.rfind('#'); hash != std::string::npos) {
            componentType = key.substr(hash + 1);
            path = key.substr(0, hash);
        }
        Engine::SceneObject* target = &root;
        // Empty parts and "." stay at the same object, so "" and "." both mean the root. Among
        // children of the same name the first one is taken. Unlike in ResolveObject, ".." is not a
        // step up here, so a path cannot leave the copy that way.
        for (const std::string& part : Engine::Utf8::Split(path, "/")) {
            if (part.empty() || part == ".") continue;
            Engine::SceneObject* next = nullptr;
            for (auto& child : target->Children())
                if (child->name == part) {
                    next = child.get();
                    break;
                }
            target = next;
            if (!target) break;
        }
        if (!target) {
            Problem(w, "the copy has no object \"" + path + "\"");
            continue;
        }
        if (!value.is_object()) {
            Problem(w, "what changes is an object of fields");
            continue;
        }
        if (componentType.empty()) {
            ApplyObjectKeys(value, *target, inTemplate, w, depth, {});
            continue;
        }
        // The first component whose exact type name fits is taken; the name of a base type does
        // not match.
        Engine::Component* component = nullptr;
        for (auto& c : target->Components())
            if (c->Type().name == componentType) {
                component = c.get();
                break;
            }
        if (!component) {
            Problem(w, "\"" + path + "\" has no " + componentType + " component");
            continue;
        }
        // Relative paths in these values start from the object being changed, not from the one
        // that uses the template. No key is reserved in the queued entry, so each has to be a
        // field of the component. When templates nest, the inner "set" is queued first and the
        // outer one later, so the outermost value wins.
        Where fields = w;
        fields.holder = target;
        // Read after the template's own fields, so these win.
        pending_.push_back({component->ReflectedThis(), &component->Type(), &value, fields, {}});
    }
}

// Applies an object's own keys at once, while the fields of its components are only queued. It
// serves new objects, copies of templates and "set" entries alike. `handled` lists the keys the
// caller deals with itself, which would otherwise be reported as unknown.
void Loader::ApplyObjectKeys(const Json& j, Engine::SceneObject& object, bool inTemplate,
                             const Where& where, int depth,
                             std::initializer_list<std::string_view> handled) {
    for (auto& [key, value] : j.items()) {
        Where w = where.At(key);
        if (std::find(handled.begin(), handled.end(), key) != handled.end()) continue;
        if (key == "active") {
            if (value.is_boolean())
                object.SetActive(value.get<bool>());
            else
                Problem(w, "wrong value type: expected true or false, got " + JsonKind(value));
        } else if (key == "layer") {
            // -1 stands for a value that is not a string; LayerIndex gives a negative number for a
            // name it does not know. The message below tells the two apart.
            int layer = value.is_string() ? scene_.LayerIndex(value.get<std::string>()) : -1;
            if (layer < 0)
                Problem(w, value.is_string() ? "unknown layer \"" + value.get<std::string>() +
                                                   "\"; list it in the scene's \"layers\""
                                             : "a layer is given by its name");
            else
                object.layer = layer;
        } else if (key == "position" || key == "scale") {
            // A list of two numbers keeps the z it finds, so the starting value decides it:
            // "scale": [2, 3] gives (2, 3, 1) and "position": [4, 5] gives (4, 5, 0). On a
            // template's copy z therefore goes back to this default and is not taken from the
            // template.
            Engine::Vec3 v = key == "scale" ? Engine::Vec3{1, 1, 1} : Engine::Vec3{};
            ReadValue(Engine::FieldRef(&v), value, w);
            (key == "scale" ? object.localScale : object.localPosition) = v;
        } else if (key == "rotation") {
            if (value.is_number())
                object.rotationZ = value.get<float>();
            else
                Problem(w, "wrong value type: expected a number, got " + JsonKind(value));
        } else if (key == "components") {
            if (!value.is_array()) {
                Problem(w, "\"components\" is a list");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) AddComponent(value[i], object, w.At(i));
        } else if (key == "children") {
            if (!value.is_array()) {
                Problem(w, "\"children\" is a list");
                continue;
            }
            // The object passes itself on as the parent, so the tree grows in the order of the
            // JSON lists.
            for (std::size_t i = 0; i < value.size(); ++i)
                BuildObject(value[i], &object, inTemplate, w.At(i), depth + 1);
        } else {
            Problem(w, "unknown field \"" + key +
                           "\" of a scene object (fields: name, template, set, active, layer, "
                           "position, scale, rotation, components, children)");
        }
    }
}

// Attaches the component now and queues its fields. It has to be there before FillPending, because
// other fields may refer to it. `where` is taken by value so that the holder can be set for this
// component alone.
void Loader::AddComponent(const Json& c, Engine::SceneObject& object, Where where) {
    where.holder = &object;
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Problem(where, "a component is an object with a \"type\"");
        return;
    }
    std::string typeName = c["type"].get<std::string>();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(typeName);
    // A type may be registered and still have no `create`; the message tells that from a name
    // nobody registered.
    if (!type || !type->create) {
        Problem(where.At("type"),
                type ? "component type \"" + typeName + "\" cannot be created on its own"
                     : "unknown component type \"" + typeName + "\"");
        return;
    }
    Engine::Component* component = object.AddComponent(type->create());
    if (c.contains("enabled")) {
        if (c["enabled"].is_boolean())
            component->SetEnabled(c["enabled"].get<bool>());
        else
            Problem(where.At("enabled"), "wrong value type: expected true or false");
    }
    // `c` lies in a kept document, so its address can wait in the queue. "enabled" was dealt with
    // above and is reserved along with "type", as neither is looked up as a field.
    pending_.push_back({component->ReflectedThis(), type, &c, where, {"type", "enabled"}});
}

// ---- field values ------------------------------------------------------------------------------

void Loader::FillPending() {
    // Entries are read in the order they were queued, and a later one overwrites the same field,
    // which is how "set" wins over a template. Reading a field must not queue further entries,
    // because this loop is walking the list.
    for (const PendingFields& p : pending_)
        ReadFields(p.object, *p.type, *p.json, p.where, p.reservedKeys);
    pending_.clear();
}

// Writes the members of a JSON object into the fields of `object`, which must be of the type that
// `type` describes. A field not mentioned keeps its value. An unknown key is reported with the
// names that would fit, and the others are still read.
void Loader::ReadFields(void* object, const Engine::TypeInfo& type, const Json& json,
                        const Where& where, const std::vector<std::string>& reservedKeys) {
    if (!json.is_object()) {
        Problem(where, "wrong value type: expected an object with the fields of " + type.name +
                           ", got " + JsonKind(json));
        return;
    }
    for (auto& [key, value] : json.items()) {
        if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end())
            continue;
        const Engine::FieldInfo* field = type.FindField(key);
        if (!field) {
            std::vector<std::string> names;
            for (auto& f : type.fields) names.push_back(f.name);
            Problem(where.At(key),
                    "unknown field \"" + key + "\" of " + type.name +
                        (names.empty() ? " (it has no fields)" : " (fields: " + Join(names) + ")"));
            continue;
        }
        ReadValue(field->access(object), value, where.At(key));
    }
}

namespace {
// Reads a colour from a hex string or a list of parts; nothing is returned for any other shape.
// "#FF8000" gives 255, 128, 0 and the preset alpha 255, so (1, 0.502, 0, 1). A list of three
// numbers gets an alpha of 1.
std::optional<Engine::Color> ParseColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return std::nullopt;
        if (s[0] != '#') return std::nullopt;
        unsigned v[4] = {0, 0, 0, 255};
        // The pairs start after the '#': i = 0 reads characters 1 and 2 into v[0], i = 2 reads 3
        // and 4 into v[1]. A string of 7 ends after three pairs, one of 9 after four.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            char* end = nullptr;
            std::string byte = s.substr(i + 1, 2);
            unsigned long n = std::strtoul(byte.c_str(), &end, 16);
            // strtoul accepts a leading blank or sign, so " 5" and "+5" are caught by the test of
            // the first character. A bad second character, as in "5g", is where `end` stops.
            if (*end || !std::isxdigit(static_cast<unsigned char>(byte[0]))) return std::nullopt;
            v[i / 2] = static_cast<unsigned>(n);
        }
        return Engine::Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return std::nullopt;
            c[i] = j[i].get<float>();
            // Written as a negated range, so that a value that is not a number at all would fail
            // too.
            if (!(c[i] >= 0 && c[i] <= 1)) return std::nullopt;
        }
        return Engine::Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

// Reads a list of minCount to maxCount numbers; `out` needs room for maxCount. Places beyond the
// end of a shorter list stay untouched, which callers use for defaults. On false some of `out` may
// already be written, so it must not be used.
bool ReadVector(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace

// Stores one JSON value in a field, with the kind of slot in the field deciding which JSON is
// accepted. A plain value that does not fit is reported and the field keeps what it had. Structs
// and lists come back here for their parts, so nesting works to any depth the types have. A
// `return` in the visitor ends only this one value.
void Loader::ReadValue(const Engine::FieldRef& field, const Json& value, const Where& where) {
    auto wrong = [&](const std::string& expected) {
        Problem(where, "wrong value type: expected " + expected + ", got " + JsonKind(value));
    };
    std::visit(
        [&](auto&& slot) {
            using S = std::decay_t<decltype(slot)>;
            if constexpr (std::is_same_v<S, bool*>) {
                if (value.is_boolean())
                    *slot = value.get<bool>();
                else
                    wrong("true or false");
            } else if constexpr (std::is_same_v<S, int*>) {
                // 3000000000 is a whole number but does not fit an int, so it is refused instead
                // of being cut down.
                if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
                    value.get<long long>() <= INT_MAX)
                    *slot = value.get<int>();
                else
                    wrong("a whole number");
            } else if constexpr (std::is_same_v<S, float*>) {
                if (value.is_number())
                    *slot = value.get<float>();
                else
                    wrong("a number");
            } else if constexpr (std::is_same_v<S, std::string*>) {
                if (value.is_string())
                    *slot = value.get<std::string>();
                else
                    wrong("a string");
            } else if constexpr (std::is_same_v<S, char32_t*>) {
                if (value.is_string() && Engine::Utf8::Length(value.get<std::string>()) == 1)
                    *slot = Engine::Utf8::At(value.get<std::string>(), 0);
                else
                    wrong("a string of one character");
            } else if constexpr (std::is_same_v<S, Engine::Vec2*>) {
                float v[2] = {0, 0};
                if (ReadVector(value, v, 2, 2))
                    *slot = {v[0], v[1]};
                else
                    wrong("a list of two numbers [x, y]");
            } else if constexpr (std::is_same_v<S, Engine::Vec3*>) {
                // z starts from the field's present value, so [x, y] changes only the first two.
                // ApplyObjectKeys counts on this for its defaults.
                float v[3] = {0, 0, slot->z};
                if (ReadVector(value, v, 2, 3))
                    *slot = {v[0], v[1], v[2]};
                else
                    wrong("a list of two or three numbers [x, y, z]");
            } else if constexpr (std::is_same_v<S, Engine::Color*>) {
                if (auto c = ParseColor(value))
                    *slot = *c;
                else
                    wrong("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1");
            } else if constexpr (std::is_same_v<S, Engine::EnumSlot>) {
                if (value.is_string()) {
                    std::string name = value.get<std::string>();
                    // The position of the name in the list is what gets stored: with three names
                    // the last one is stored as 2. The branch below also takes that number
                    // directly, from 0 to one less than the count.
                    auto it = std::find(slot.names.begin(), slot.names.end(), name);
                    if (it != slot.names.end()) {
                        slot.set(slot.field, static_cast<int>(it - slot.names.begin()));
                    } else {
                        std::vector<std::string> names(slot.names.begin(), slot.names.end());
                        Problem(where,
                                "unknown value \"" + name + "\" (values: " + Join(names) + ")");
                    }
                } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
                           value.get<long long>() < static_cast<long long>(slot.names.size())) {
                    slot.set(slot.field, value.get<int>());
                } else {
                    wrong("a value name");
                }
            } else if constexpr (std::is_same_v<S, Engine::ObjectRef*>) {
                if (value.is_null()) {
                    *slot = nullptr;
                } else if (value.is_object() && value.size() == 1 && value.contains("template") &&
                           value["template"].is_string()) {
                    // Only templates built by LoadTemplates are found here. The field gets the
                    // template's root itself, not a copy.
                    std::string file = value["template"].get<std::string>();
                    if (auto* t = pack_.Template(file))
                        *slot = t;
                    else
                        Problem(where, "dangling reference: no template file \"" + file +
                                           "\" in templates/");
                } else if (value.is_string()) {
                    // ResolveObject has already reported a path that leads nowhere, so there is no
                    // second message and the field keeps its value.
                    if (auto* o = ResolveObject(value.get<std::string>(), where)) *slot = o;
                } else {
                    wrong("a path to a scene object, {\"template\": file} or null");
                }
            } else if constexpr (std::is_same_v<S, Engine::ComponentSlot>) {
                if (value.is_null()) {
                    slot.ref->SetComponent(nullptr);
                    return;
                }
                if (!value.is_string()) {
                    wrong("a path to a scene object holding a " + std::string(slot.typeName));
                    return;
                }
                std::string path = value.get<std::string>(), wanted;
                // "/Hud/Score#Label" asks for a Label on /Hud/Score; without the '#' part the
                // first component the field accepts is taken. "#Label" leaves an empty path, which
                // resolves to the object holding this component.
                if (auto hash = path.rfind('#'); hash != std::string::npos) {
                    wanted = path.substr(hash + 1);
                    path.resize(hash);
                }
                Engine::SceneObject* o = ResolveObject(path, where);
                if (!o) return;
                // A type named after '#' still has to be accepted by the field, so naming the
                // wrong type is reported as a dangling reference.
                for (auto& c : o->Components())
                    if (slot.accepts(c.get()) && (wanted.empty() || c->Type().name == wanted)) {
                        slot.ref->SetComponent(c.get());
                        return;
                    }
                Problem(where,
                        "dangling reference: \"" + value.get<std::string>() + "\" holds no " +
                            (wanted.empty() ? std::string(slot.typeName) : wanted) + " component");
            } else if constexpr (std::is_same_v<S, Engine::AssetSlot>) {
                if (value.is_null()) {
                    slot.set(slot.field, nullptr);
                    return;
                }
                if (!value.is_string()) {
                    wrong("the name of a " + std::string(slot.typeName));
                    return;
                }
                std::string name = value.get<std::string>();
                // The field's own type is tried first, as assets are filed under their exact kind.
                // In the search below, `set` is both test and assignment: it answers false for an
                // asset that does not fit, and the search goes on with the next kind, in the order
                // of kind names.
                Engine::Asset* asset = pack_.Find(std::string(slot.typeName), name);
                if (!asset)  // a field may hold a base type: take any asset it accepts
                    for (auto& [kind, names] : pack_.byKind_)
                        if (auto it = names.find(name);
                            it != names.end() && slot.set(slot.field, it->second))
                            return;
                if (!asset || !slot.set(slot.field, asset))
                    Problem(where, "dangling reference: no " + std::string(slot.typeName) +
                                       " named \"" + name + "\"");
            } else if constexpr (std::is_same_v<S, Engine::StructSlot>) {
                // The place is passed on with its holder, so a path inside the struct is still
                // relative to the same object.
                ReadFields(slot.object, *slot.type, value, where, {});
            } else if constexpr (std::is_same_v<S, Engine::ListSlot>) {
                if (value.is_object() && value.size() == 1 && value.contains("fill") &&
                    value["fill"].is_string()) {
                    FillList(slot, value["fill"].get<std::string>(), where);
                    return;
                }
                if (!value.is_array()) {
                    wrong("a list, or {\"fill\": pattern}");
                    return;
                }
                // The list takes the length of the JSON list before any element is asked for,
                // because growing it later could move elements already handed out.
                slot.resize(slot.list, value.size());
                for (std::size_t i = 0; i < value.size(); ++i)
                    ReadValue(slot.element(slot.list, i), value[i], where.At(i));
            } else if constexpr (std::is_same_v<S, Engine::OpArg*>) {
                // The order of the tests matters: a whole number also counts as a number, so
                // testing is_number first would store 3 as a float.
                if (value.is_null())
                    *slot = std::monostate{};
                else if (value.is_boolean())
                    *slot = value.get<bool>();
                else if (value.is_number_integer())
                    *slot = value.get<int>();
                else if (value.is_number())
                    *slot = value.get<float>();
                else if (value.is_string())
                    *slot = value.get<std::string>();
                else
                    wrong("null, a string, a number or true/false");
            }
        },
        static_cast<const Engine::FieldRef::variant&>(field));
}

namespace {
// `text` matches `pattern`, in which '*' stands for any run of characters.
bool GlobMatch(std::string_view pattern, std::string_view text) {
    // Matches the text before the first '*' exactly, then tries the rest of the pattern at each
    // later position. For "ev_*_a" and "ev_12_a" the rest "_a" is tried on "12_a", "2_a" and "_a",
    // where it fits. Trying up to and including the end lets '*' stand for nothing.
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == text;
    if (text.substr(0, star) != pattern.substr(0, star)) return false;
    std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= text.size(); ++from)
        if (GlobMatch(rest, text.substr(from))) return true;
    return false;
}
}  // namespace

// Fills a list with the templates or assets whose names match a pattern. The list is first given
// one element just to see what kind of slot it holds, and gets its real length afterwards. What it
// held before is replaced.
void Loader::FillList(const Engine::ListSlot& slot, const std::string& pattern,
                      const Where& where) {
    // What the list holds decides what the pattern is matched against.
    slot.resize(slot.list, 1);
    const Engine::FieldRef probeRef = slot.element(slot.list, 0);
    const auto& probe = static_cast<const Engine::FieldRef::variant&>(probeRef);
    std::vector<std::string> names;
    bool templates = std::holds_alternative<Engine::ObjectRef*>(probe);
    const auto* asset = std::get_if<Engine::AssetSlot>(&probe);
    if (templates) {
        // Both searches walk maps sorted by name, so the filled list has the same order on each
        // run, whatever order the files were read in.
        for (const auto& [file, root] : pack_.templates_)  // in name order
            if (GlobMatch(pattern, file)) names.push_back(file);
    } else if (asset) {
        // Only the element's exact kind is searched. Unlike a single asset field, a pattern does
        // not look through other kinds that the field might accept.
        if (auto kind = pack_.byKind_.find(std::string(asset->typeName));
            kind != pack_.byKind_.end())
            for (const auto& [name, found] : kind->second)
                if (GlobMatch(pattern, name)) names.push_back(name);
    } else {
        // Takes the trial element out again, so that a refused pattern leaves an empty list.
        slot.resize(slot.list, 0);
        Problem(where, "only a list of templates or of named assets fills itself from a pattern");
        return;
    }
    // From here on the trial element may be gone. `asset` points into probeRef, which is a local
    // value, and only its type name is still read.
    slot.resize(slot.list, names.size());
    // A pattern that matches nothing counts as a mistake, so a misspelt one does not pass as an
    // empty list.
    if (names.empty()) {
        Problem(where, std::string("no ") +
                           (templates ? "template file" : std::string(asset->typeName)) +
                           " matches \"" + pattern + "\"");
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Engine::FieldRef element = slot.element(slot.list, i);
        // Templates are set directly, because ReadValue would take a plain string for a path in
        // the scene. Asset names go through ReadValue as if they had been written out in the list.
        if (templates)
            *std::get<Engine::ObjectRef*>(static_cast<const Engine::FieldRef::variant&>(element)) =
                pack_.Template(names[i]);
        else
            ReadValue(element, Json(names[i]), where);
    }
}

// Follows a path to an object: from a root of the scene when it starts with '/', else from the
// object holding the field. Returns null after reporting a path that leads nowhere. It needs the
// whole tree, so it is used only while the queued fields are read.
Engine::SceneObject* Loader::ResolveObject(const std::string& path, const Where& where) {
    Engine::SceneObject* at = nullptr;
    std::string rest = path;
    if (!path.empty() && path[0] == '/') {
        // "/Canvas/Panel/Title" gives the root "Canvas" and the rest "Panel/Title". For "/Canvas"
        // there is no second slash, and the empty rest makes the root itself the answer. Of
        // several roots with one name the first is taken.
        rest = path.substr(1);
        auto slash = rest.find('/');
        std::string root = rest.substr(0, slash);
        for (auto& r : scene_.Roots())
            if (r->name == root) {
                at = r.get();
                break;
            }
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        if (!at) {
            Problem(where, "dangling reference: no scene object \"" + path + "\"");
            return nullptr;
        }
    } else {
        // Components set their object as the holder, while records have none, so a record can only
        // use paths that start with '/'.
        at = where.holder;
        if (!at) {
            Problem(where,
                    "a path relative to an object can only be used inside a scene object; start it "
                    "with '/'");
            return nullptr;
        }
    }
    for (const std::string& part : Engine::Utf8::Split(rest, "/")) {
        // An empty path has no step to take and ends at the starting object; doubled slashes are
        // skipped in the same way.
        if (part.empty() || part == ".") continue;
        // "../Title" goes to a sibling named Title. Going up from a root gives null, which is
        // reported below like a missing child.
        if (part == "..")
            at = at->Parent();
        else {
            Engine::SceneObject* next = nullptr;
            for (auto& child : at->Children())
                if (child->name == part) {
                    next = child.get();
                    break;
                }
            at = next;
        }
        if (!at) {
            Problem(where, "dangling reference: no scene object \"" + path + "\"");
            return nullptr;
        }
    }
    return at;
}

}  // namespace Content
