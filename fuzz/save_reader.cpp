// The save reader: the first byte picks the record a save file is read as, the rest is
// the file. Reading must refuse or accept without a fault, and what it accepts must
// write and read back as the same record.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/BadgeData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"
#include "model/TriggerData.h"
#include "save/PlayerProfile.h"
#include "save/SaveJson.h"

namespace {

template <class T>
void ReadAs(std::string_view text) {
    T record{};
    if (Utility::SaveJson::Read(text, record)) return;
    for (Utility::JsonForm form : {Utility::JsonForm::Compact, Utility::JsonForm::Indented}) {
        const std::string written = Utility::SaveJson::Write(record, form);
        T again{};
        if (Utility::SaveJson::Read(written, again) ||
            Utility::SaveJson::Write(again, form) != written)
            std::abort();  // what was accepted does not come back the same
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            ReadAs<Model::EventSaveData>(text);
            break;
        case 1:
            ReadAs<Model::ItemSaveData>(text);
            break;
        case 2:
            ReadAs<Model::TriggerSaveData>(text);
            break;
        case 3:
            ReadAs<Model::BadgeSaveData>(text);
            break;
        case 4:
            ReadAs<Model::TaskSaveData>(text);
            break;
        default:
            ReadAs<Utility::PlayerProfile>(text);
            break;
    }
    return 0;
}
