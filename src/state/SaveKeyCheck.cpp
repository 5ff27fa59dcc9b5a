#include "state/SaveKeyCheck.h"

#include <filesystem>

#include "engine/files/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "state/RSAEncryption.h"

namespace {

std::string WrongKey(const engine::DataFolder& folder) {
    return "the save key does not open the saves in " + folder.root().string() +
           ": they were written with another key; set " + RSAEncryption::kKeyVariable +
           ", or \"saveKey\" of assets/Settings/save.json, to their key (nothing was changed)";
}

// How the enciphered save files of the folder open under the key: Opens when one does, else WrongKey when
// one is whole blocks of another key, else Damaged (also for a folder without any).
RSAEncryption::Opening SavesOpening(const engine::DataFolder& folder) {
    auto verdict = RSAEncryption::Opening::Damaged;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".json") || name == engine::Preferences::kFileName || !entry.is_regular_file(ec))
            continue;
        const auto content = folder.read(name);
        if (!content || content->empty()) continue;
        const auto opening = RSAEncryption::Inspect(*content);
        if (opening == RSAEncryption::Opening::Opens) return opening;
        if (opening == RSAEncryption::Opening::WrongKey) verdict = opening;
    }
    return verdict;
}

}  // namespace

std::optional<std::string> SaveKeyCheck::Verify(const engine::DataFolder& folder) {
    const auto record = folder.read(kFileName);
    if (record) {
        const auto opening = RSAEncryption::Inspect(*record);
        if (opening == RSAEncryption::Opening::WrongKey) return WrongKey(folder);
        if (opening == RSAEncryption::Opening::Opens && RSAEncryption::Decipher(*record) == kText)
            return std::nullopt;
    }
    // No record, or a damaged one: the saves tell.
    if (SavesOpening(folder) == RSAEncryption::Opening::WrongKey) return WrongKey(folder);
    if (record) {
        const auto aside = folder.keepAside(kFileName);
        engine::Log::warning(folder.pathOf(kFileName) + " is damaged; kept as " +
                             aside.value_or("<not kept>"));
    }
    if (!folder.write(kFileName, RSAEncryption::Encrypt(kText).value_or("")))
        return "cannot write " + folder.pathOf(kFileName);
    return std::nullopt;
}
