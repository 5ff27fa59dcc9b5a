// Feeds arbitrary bytes to the save-file decoder: Base64, AES-256-ECB/PKCS7, UTF-8 check, then the JSON
// parse into every record the game loads, as WriteReadDJsonData::LoadRecord does; also to the fight record
// and, as "preferences.json", to the preference store. It must never crash, and any UTF-8 text must come
// back unchanged from its enciphered file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "battle/StageDataStruct.h"
#include "engine/files/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "state/EventActionDataManage.h"
#include "state/EventDataManage.h"
#include "state/GalaxyMapManage.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/RSAEncryption.h"
#include "state/ReadChestManage.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/SaveJson.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "state/UserDataStruct.h"

namespace {

// The key of the seed corpus.
constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";

// Through the record's own reader when it has one, as LoadRecord is called.
template <class T>
void parseAs(std::string_view text, bool (*parse)(std::string_view, T&) = &savejson::parseRecord<T>) {
    T record{};
    try {
        parse(text, record);
    } catch (const std::exception&) {
        // An unreadable record: LoadRecord keeps the file aside.
    }
}

void parseAsRecords(std::string_view text) {
    parseAs<UserDataStruct>(text);
    parseAs<std::vector<std::string>>(text);
    parseAs<std::map<int, bool>>(text);
    parseAs<std::vector<int>>(text);
    parseAs<TyrrakSaveData>(text, ParseTyrrakSave);
    parseAs<std::vector<OccupyGalaxyData>>(text);
    parseAs<std::vector<SkillSaveData>>(text);
    parseAs<std::vector<CounselorSaveData>>(text);
    parseAs<std::vector<DFJsonDataStruct>>(text);
    parseAs<std::vector<ChestData>>(text);
    parseAs<std::vector<EventActionData>>(text);
    parseAs<std::vector<EventSaveData>>(text);
    parseAs<GalaxyMapSaveData>(text);
}

// A data folder of its own, emptied before each input so kept-aside files do not pile up, and removed at
// the end.
struct ScratchFolder {
    std::filesystem::path root;
    engine::DataFolder folder;

    explicit ScratchFolder(std::filesystem::path path) : root(std::move(path)), folder(root, false) {}
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
};

const engine::DataFolder& Folder() {
    static const ScratchFolder scratch = [] {
        char pattern[] = "/tmp/save-fuzz-XXXXXX";
        const char* root = mkdtemp(pattern);
        if (!root) std::abort();
        engine::Log::setEcho(engine::LogLevel::Error, false);
        return ScratchFolder(root);
    }();
    return scratch.folder;
}

// The text as the preference store's file; the fight record is read from it as the battle start does.
void loadAsPreferences(std::string_view text) {
    const engine::DataFolder& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        std::filesystem::remove_all(entry.path());
    if (!folder.write(engine::Preferences::kFileName, text)) std::abort();
    const engine::Preferences prefs(folder);
    (void)StageDataFromJson(prefs.getString("StageData"));
}

}  // namespace

// The bytes are tried as a save file, and as the JSON text inside a well-formed one (which reaches the
// parser far more often than mutated cipher text does), as the fight record and as the preference store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto text = RSAEncryption::Decipher(input, kKey)) parseAsRecords(*text);

    const auto file = RSAEncryption::Encrypt(input, kKey);
    if (!file) __builtin_trap();
    const auto back = RSAEncryption::Decipher(*file, kKey);
    if (back && *back != input) __builtin_trap();
    if (back) parseAsRecords(*back);

    (void)StageDataFromJson(input);
    loadAsPreferences(input);
    return 0;
}
