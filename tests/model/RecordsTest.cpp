// The story records: construction defaults, the reflected field lists that the save
// files and the content loader rely on, the enumerations, and shared ownership.

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "model/DataBase.h"

using namespace Model;

namespace {

// ---- reflection helpers --------------------------------------------------------

// The address a field reference points at, to tell which member a name is bound to.
const void* AddressOf(const Engine::FieldRef& ref) {
    // The lambda names const void* as its return type because std::visit needs one result type for
    // every alternative, while the branches hand back pointers of different types. The erased
    // addresses can then be compared with the address of any member.
    return std::visit(
        [](auto&& slot) -> const void* {
            using S = std::decay_t<decltype(slot)>;
            // A plain field arrives as a bare pointer, which already is the member's address; the
            // slot kinds wrap that address in a member of their own. The tests are if constexpr so
            // that each instantiation compiles only the branch whose members its slot type has.
            // The last branch takes whatever is left and needs a ref member, so a new slot kind
            // without one stops the build here.
            if constexpr (std::is_pointer_v<S>)
                return slot;
            else if constexpr (std::is_same_v<S, Engine::EnumSlot>)
                return slot.field;
            else if constexpr (std::is_same_v<S, Engine::AssetSlot>)
                return slot.field;
            else if constexpr (std::is_same_v<S, Engine::StructSlot>)
                return slot.object;
            else if constexpr (std::is_same_v<S, Engine::ListSlot>)
                return slot.list;
            else
                return slot.ref;
        },
        static_cast<const Engine::FieldRef::variant&>(ref));
}

// Every field, nested records included, that does not hold zero, false, empty or none,
// as "path=value".
void CollectNonZero(const Engine::TypeInfo& type, void* object, const std::string& prefix,
                    std::vector<std::string>& out) {
    // Results follow the order of the reflected list, with the fields of a nested record inserted
    // at the place of that record. The callers compare whole vectors, so this order is part of
    // what they check.
    for (const Engine::FieldInfo& f : type.fields) {
        std::string path = prefix + f.name;
        std::visit(
            [&](auto&& slot) {
                using S = std::decay_t<decltype(slot)>;
                if constexpr (std::is_same_v<S, bool*>) {
                    // Read the byte: a member left without initialiser holds any pattern.
                    unsigned char byte;
                    // Loading a bool whose byte is neither 0 nor 1 is undefined behaviour, so the
                    // raw byte is copied out instead. An untouched 0xA5 byte is then reported as
                    // "=165".
                    std::memcpy(&byte, slot, 1);
                    if (byte != 0) out.push_back(path + "=" + std::to_string(byte));
                } else if constexpr (std::is_same_v<S, int*> || std::is_same_v<S, char32_t*>) {
                    // A number left without initialiser shows the fill pattern: a 4-byte int of
                    // 0xA5 bytes prints as -1515870811. A char32_t takes the same path and is
                    // printed as its code number, not as a character.
                    if (*slot != 0) out.push_back(path + "=" + std::to_string(*slot));
                } else if constexpr (std::is_same_v<S, std::string*>) {
                    if (!slot->empty()) out.push_back(path + "=" + *slot);
                } else if constexpr (std::is_same_v<S, Engine::EnumSlot>) {
                    // The slot's getter turns the enumeration into an int, so this helper needs no
                    // knowledge of the enumeration's type.
                    if (int v = slot.get(slot.field); v != 0)
                        out.push_back(path + "=" + std::to_string(v));
                } else if constexpr (std::is_same_v<S, Engine::AssetSlot>) {
                    // Only presence is recorded, since a new record is expected to refer to no
                    // asset at all.
                    if (slot.get(slot.field) != nullptr) out.push_back(path + "=set");
                } else if constexpr (std::is_same_v<S, Engine::StructSlot>) {
                    // The recursion extends the prefix with a dot, which is how a default inside a
                    // nested record comes out as "eventSaveData.exchangeImageIndex=-1".
                    CollectNonZero(*slot.type, slot.object, path + ".", out);
                } else if constexpr (std::is_same_v<S, Engine::ListSlot>) {
                    // Only the element count is reported; the elements themselves are not
                    // examined.
                    if (std::size_t n = slot.size(slot.list); n != 0)
                        out.push_back(path + "=" + std::to_string(n) + " elements");
                } else {
                    // A field kind this helper does not handle must not pass unnoticed. The entry
                    // is in none of the expected lists, so the defaults test fails until a branch
                    // is added for that kind.
                    out.push_back(path + "=unexpected field kind");
                }
            },
            static_cast<const Engine::FieldRef::variant&>(f.access(object)));
    }
}

// Builds a T over memory filled with a non-zero pattern, so that a field without a
// default initialiser shows up instead of reading as zero by luck.
template <class T>
std::vector<std::string> NonZeroFieldsOfNew() {
    // A bare byte array has no alignment beyond that of a byte, so alignas(T) is needed before a T
    // may be constructed in it.
    alignas(T) unsigned char buffer[sizeof(T)];
    std::memset(buffer, 0xA5, sizeof buffer);
    // Keep this without parentheses or braces. Plain "new T" leaves members without initialiser
    // untouched, so the pattern shows through; "new T()" would zero them first for a type with no
    // constructor of its own, and the missing initialiser would go unseen.
    T* fresh = new (buffer) T;
    std::vector<std::string> out;
    CollectNonZero(Engine::TypeOf<T>(), fresh, "", out);
    // Placement new has no matching delete, so the destructor is called by hand to release what
    // the members own. The findings are strings of their own and outlive the object.
    fresh->~T();
    return out;
}

// Reads names from the type description alone, in reflected order, so no T has to be constructed.
template <class T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (const Engine::FieldInfo& f : Engine::TypeOf<T>().fields) names.push_back(f.name);
    return names;
}

using Names = std::vector<std::string>;

// One row per record type. The collector is kept as a plain function pointer, because each
// NonZeroFieldsOfNew<T> has the same signature and records of unrelated types can thus share one
// table.
struct DefaultsCase {
    const char* record;
    std::vector<std::string> (*nonZero)();
    Names expected;
};

}  // namespace

// ---- construction ------------------------------------------------------------------

TEST(ModelRecords, NewRecordsStartZeroExceptTheTwoDescribedDefaults) {
    // An empty list means that every reflected field starts at zero, false, empty or none. A
    // default that sits in a nested record is expected twice: under its own record and, with the
    // path prefix, under the record that contains it. Changing such a default means changing both
    // rows.
    const DefaultsCase cases[] = {
        {"EventSaveData", NonZeroFieldsOfNew<EventSaveData>, {"exchangeImageIndex=-1"}},
        {"EventDefaultSet", NonZeroFieldsOfNew<EventDefaultSet>, {}},
        {"EventDataSo", NonZeroFieldsOfNew<EventDataSo>, {"eventSaveData.exchangeImageIndex=-1"}},
        {"EventPoolSo", NonZeroFieldsOfNew<EventPoolSo>, {}},
        {"ItemDataSo", NonZeroFieldsOfNew<ItemDataSo>, {}},
        {"ItemPoolSo", NonZeroFieldsOfNew<ItemPoolSo>, {}},
        {"TaskDataSo", NonZeroFieldsOfNew<TaskDataSo>, {}},
        {"TaskPoolSo", NonZeroFieldsOfNew<TaskPoolSo>, {}},
        {"Triggers", NonZeroFieldsOfNew<Triggers>, {}},
        {"TriggerPoolSo", NonZeroFieldsOfNew<TriggerPoolSo>, {}},
        {"BadgeDataSo", NonZeroFieldsOfNew<BadgeDataSo>, {}},
        {"BadgePool", NonZeroFieldsOfNew<BadgePool>, {}},
        {"DialogDataSo", NonZeroFieldsOfNew<DialogDataSo>, {}},
        {"DialogPoolSo", NonZeroFieldsOfNew<DialogPoolSo>, {}},
        {"DataBase", NonZeroFieldsOfNew<DataBase>, {"splitSign=124"}},
        {"AllDataBaseSo", NonZeroFieldsOfNew<AllDataBaseSo>, {"dataBase.splitSign=124"}},
    };
    // The comparison is exact in both directions: an extra non-zero field fails, and so does a
    // described default that has gone back to zero.
    for (const DefaultsCase& c : cases) EXPECT_EQ(c.nonZero(), c.expected) << c.record;
}

TEST(ModelRecords, DataAssetsKeepTheirContentName) {
    // This goes through the constructor that takes a name, whereas the table above uses the
    // default constructor; the saved half must start with the same -1 either way.
    EventDataSo event("s02_e01");
    EXPECT_EQ(event.name, "s02_e01");
    EXPECT_EQ(event.eventSaveData.exchangeImageIndex, -1);
}

// ---- reflected fields ----------------------------------------------------------------

// The save files list these members in this order, and each name must be bound to its
// own member (a name on the wrong member would load a flag into another).
TEST(ModelRecords, SavedHalvesReflectTheirFieldsInSaveFileOrder) {
    // These objects are only there to supply addresses. They must stay alive and in place while
    // the table is used, since it stores pointers to their members.
    EventSaveData event;
    ItemSaveData item;
    TaskSaveData task;
    TriggerSaveData triggers;
    Triggers trigger;
    BadgeSaveData badge;
    struct Case {
        const char* record;
        const Engine::TypeInfo& type;
        void* object;
        // Each name is paired with the address of the member it should reach in the object of the
        // same row.
        std::vector<std::pair<std::string, const void*>> fields;
    };
    const Case cases[] = {
        {"EventSaveData",
         Engine::TypeOf<EventSaveData>(),
         &event,
         {{"eventIndex", &event.eventIndex},
          {"exchangeImageIndex", &event.exchangeImageIndex},
          {"isHide", &event.isHide},
          {"isNew", &event.isNew},
          {"isTeamHide", &event.isTeamHide},
          {"isAuto", &event.isAuto},
          {"isUnlock", &event.isUnlock},
          {"posID", &event.posID}}},
        {"ItemSaveData", Engine::TypeOf<ItemSaveData>(), &item, {{"itemState", &item.itemState}}},
        {"TaskSaveData",
         Engine::TypeOf<TaskSaveData>(),
         &task,
         {{"isUnlock", &task.isUnlock},
          {"taskProgress", &task.taskProgress},
          {"stackNum", &task.stackNum}}},
        {"TriggerSaveData",
         Engine::TypeOf<TriggerSaveData>(),
         &triggers,
         {{"triggerPool", &triggers.triggerPool}}},
        {"Triggers",
         Engine::TypeOf<Triggers>(),
         &trigger,
         {{"id", &trigger.id}, {"triggerStep", &trigger.triggerStep}}},
        {"BadgeSaveData", Engine::TypeOf<BadgeSaveData>(), &badge, {{"isUnlock", &badge.isUnlock}}},
    };
    for (const Case& c : cases) {
        // The size check has to stop the test, because the loop below indexes the reflected list
        // by the length of the expected one.
        ASSERT_EQ(c.type.fields.size(), c.fields.size()) << c.record;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            const Engine::FieldInfo& f = c.type.fields[i];
            EXPECT_EQ(f.name, c.fields[i].first) << c.record << " field " << i;
            // Names alone would not reveal a swap. If isHide and isNew were bound to each other's
            // member, both would still be bools with the right names in the right order, and only
            // the addresses would differ.
            EXPECT_EQ(AddressOf(f.access(c.object)), c.fields[i].second)
                << c.record << "." << f.name;
        }
    }
}

// The halves of a record asset in their described order (items put the authored half
// first), and the plain records that content authors fill in by name.
TEST(ModelRecords, RecordAssetsReflectTheirPartsInDescribedOrder) {
    // Each row pairs the actual names with the expected ones. Order counts here: the same names in
    // another sequence are a failure.
    const std::pair<Names, Names> cases[] = {
        {FieldNames<EventDataSo>(), {"eventSaveData", "eventDefaultSet"}},
        {FieldNames<ItemDataSo>(), {"itemDefaultSet", "itemSaveData"}},
        {FieldNames<TaskDataSo>(), {"taskSaveData", "taskDefaultSet"}},
        {FieldNames<BadgeDataSo>(), {"badgeSaveData", "badgeDefaultSet"}},
        {FieldNames<TriggerPoolSo>(), {"allTriggers", "triggerIDs"}},
        {FieldNames<DialogDataSo>(),
         {"dialogBoxData", "dialogItemData", "dialogAchievementData", "dialogSelectionData",
          "dialogTaskData"}},
        {FieldNames<DataBase>(),
         {"splitSign", "dialogPoolData", "eventPoolData", "dialogMatchEvent",
          "backPackItemPoolData", "assetPutInBackPack", "needShowtimePosPartner", "taskPoolData",
          "assetPutInTaskMenu", "dialogData", "allTriggerData", "allBadgeData"}},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Pointer fields report the type they hold; a copied type name would send the loader's
// error messages (and its type check) to the wrong asset kind.
TEST(ModelRecords, PointerFieldsNameTheAssetTypeTheyHold) {
    DataBase db;
    const std::pair<const char*, std::string_view> cases[] = {
        {"dialogPoolData", "DialogPoolSo"},     {"eventPoolData", "EventPoolSo"},
        {"backPackItemPoolData", "ItemPoolSo"}, {"taskPoolData", "TaskPoolSo"},
        {"dialogData", "DialogDataSo"},         {"allTriggerData", "TriggerPoolSo"},
        {"allBadgeData", "BadgePool"},
    };
    const Engine::TypeInfo& type = Engine::TypeOf<DataBase>();
    for (const auto& [field, typeName] : cases) {
        // FindField gives a null pointer for a name that is not reflected, so a renamed field ends
        // the test here instead of being dereferenced.
        const Engine::FieldInfo* f = type.FindField(field);
        ASSERT_NE(f, nullptr) << field;
        // std::get throws if the field is reflected as anything other than an asset slot, so this
        // line also checks the kind of the field.
        auto slot = std::get<Engine::AssetSlot>(f->access(&db));
        EXPECT_EQ(slot.typeName, typeName) << field;
    }

    // The slot accepts its own type and refuses another.
    EventPoolSo events("events");
    ItemPoolSo items("items");
    // The slot refers to the member inside db, so a successful set is visible in db.eventPoolData
    // directly.
    auto slot = std::get<Engine::AssetSlot>(type.FindField("eventPoolData")->access(&db));
    EXPECT_TRUE(slot.set(slot.field, &events));
    EXPECT_EQ(db.eventPoolData, &events);
    // A refusal must leave the field as it was: the next check still expects the events pool set
    // before, neither null nor the items pool.
    EXPECT_FALSE(slot.set(slot.field, &items));
    EXPECT_EQ(db.eventPoolData, &events);
}

// ---- enumerations -------------------------------------------------------------------

TEST(ModelEnums, NamesAndNumbersMatchTheSaveFormat) {
    // The two function pointers hide which enumeration a row belongs to, so all three can be
    // checked by one loop over plain ints.
    struct Case {
        std::string name;
        int number;
        std::string (*nameOf)(int);
        bool (*parse)(std::string_view, int&);
    };
    // These lambdas capture nothing, which is what lets them convert to the function pointers in
    // Case. Adding a capture would break the table.
    auto itemName = [](int v) { return Engine::EnumName(static_cast<ItemState>(v)); };
    auto progressName = [](int v) { return Engine::EnumName(static_cast<TaskProgress>(v)); };
    auto typeName = [](int v) { return Engine::EnumName(static_cast<TaskType>(v)); };
    // The result is written to v even when parsing fails. As e starts at zero, a failed parse that
    // leaves it alone yields 0, which is also the number of 未获得; the returned flag is therefore
    // the only reliable sign of success.
    auto itemParse = [](std::string_view n, int& v) {
        ItemState e{};
        bool ok = Engine::EnumParse(n, e);
        v = static_cast<int>(e);
        return ok;
    };
    auto progressParse = [](std::string_view n, int& v) {
        TaskProgress e{};
        bool ok = Engine::EnumParse(n, e);
        v = static_cast<int>(e);
        return ok;
    };
    auto typeParse = [](std::string_view n, int& v) {
        TaskType e{};
        bool ok = Engine::EnumParse(n, e);
        v = static_cast<int>(e);
        return ok;
    };
    const Case cases[] = {
        {"未获得", static_cast<int>(ItemState::未获得), itemName, itemParse},
        {"已获得", static_cast<int>(ItemState::已获得), itemName, itemParse},
        {"使用中", static_cast<int>(ItemState::使用中), itemName, itemParse},
        {"已消耗", static_cast<int>(ItemState::已消耗), itemName, itemParse},
        {"Idle", static_cast<int>(TaskProgress::Idle), progressName, progressParse},
        {"Ongoing", static_cast<int>(TaskProgress::Ongoing), progressName, progressParse},
        {"Finished", static_cast<int>(TaskProgress::Finished), progressName, progressParse},
        {"逆转命运", static_cast<int>(TaskType::逆转命运), typeName, typeParse},
        {"教育公平", static_cast<int>(TaskType::教育公平), typeName, typeParse},
        {"扶贫致富", static_cast<int>(TaskType::扶贫致富), typeName, typeParse},
        {"文化自信", static_cast<int>(TaskType::文化自信), typeName, typeParse},
        {"奇妙成就", static_cast<int>(TaskType::奇妙成就), typeName, typeParse},
    };
    // Matched to the rows above by index, so a row added there needs its number at the same place
    // here. The numbers restart at 0 with each enumeration: index 3 is 已消耗 with 3, index 4 is Idle
    // with 0. They are written out because the rows take theirs from the enumerators and would
    // follow any renumbering.
    const int expectedNumbers[] = {0, 1, 2, 3, 0, 1, 2, 0, 1, 2, 3, 4};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.number, expectedNumbers[i]) << c.name;
        EXPECT_EQ(c.nameOf(c.number), c.name);
        int parsed = -1;
        // Together with the name check above, this covers the round trip from number to name and
        // back to the same number.
        EXPECT_TRUE(c.parse(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.number) << c.name;
    }
    // The loop only sees the rows it is given. These counts fail when a name is added to an
    // enumeration without a row in the table.
    EXPECT_EQ(Engine::EnumNames<ItemState>().size(), 4u);
    EXPECT_EQ(Engine::EnumNames<TaskProgress>().size(), 3u);
    EXPECT_EQ(Engine::EnumNames<TaskType>().size(), 5u);
    // Checked at compile time, so a changed underlying size stops the build rather than failing a
    // run.
    static_assert(sizeof(ItemState) == 4 && sizeof(TaskProgress) == 4 && sizeof(TaskType) == 4);
}

// ---- EventID --------------------------------------------------------------------------

TEST(ModelRecords, EventIDIsTheNameOfTheDialogScript) {
    // With no dialog assigned the ID is the empty string, so callers may ask for it before a
    // script is set.
    EventDefaultSet set;
    EXPECT_EQ(set.EventID(), "");
    // The name and the text differ on purpose in this check: the ID must come from the first, not
    // from the dialog lines.
    Engine::TextAsset script("s02_e01", "你好|再见");
    set.dialog = &script;
    EXPECT_EQ(set.EventID(), "s02_e01");
}

// ---- shared ownership ------------------------------------------------------------------

// A continue assigns a freshly read saved half to the record; every pool and holder
// that reaches the record sees the new values, in the same order.
TEST(ModelRecords, ReplacedSavedHalfIsSeenThroughEveryPool) {
    // Both pools are given the address of the same record, so there is one saved half and no copy
    // to keep in step.
    EventDataSo event("s02_e01");
    EventPoolSo dialogPool("dialog"), mapPool("map");
    dialogPool.eventPool.push_back(&event);
    mapPool.eventPool.push_back(&event);

    EventSaveData loaded;
    loaded.eventIndex = 4;
    loaded.isNew = true;
    loaded.posID = "s02_pos1";
    // The assignment overwrites the half inside the existing record. The record keeps its address,
    // so the pointers in the pools stay valid and lead to the new values; replacing the record
    // itself would leave them on the old one.
    event.eventSaveData = loaded;
    for (EventPoolSo* pool : {&dialogPool, &mapPool})
        EXPECT_EQ(pool->eventPool.front()->eventSaveData, loaded) << pool->name;

    ItemDataSo item("bandage");
    ItemPoolSo items("items");
    items.itemDataPool.push_back(&item);
    // The same item is entered in both lists of one pool, so a change of state has to show through
    // either list.
    items.itemHasPool.push_back(&item);
    // Builds a whole new half and assigns it, the same kind of replacement as for the event,
    // rather than setting the one member.
    item.itemSaveData = ItemSaveData{ItemState::已消耗};
    EXPECT_EQ(items.itemDataPool.front()->itemSaveData.itemState, ItemState::已消耗);
    EXPECT_EQ(items.itemHasPool.front()->itemSaveData.itemState, ItemState::已消耗);

    TriggerPoolSo triggerPool("triggers");
    AllDataBaseSo root("root");
    // Here the holder is linked before the steps are replaced, so the last check passes only if
    // the root reaches the pool through the pointer and reads its current contents.
    root.dataBase.allTriggerData = &triggerPool;
    TriggerSaveData steps;
    steps.triggerPool = {{"当前地图", 2}, {"门", 1}};
    triggerPool.allTriggers = steps;
    EXPECT_EQ(root.dataBase.allTriggerData->allTriggers, steps);
}
