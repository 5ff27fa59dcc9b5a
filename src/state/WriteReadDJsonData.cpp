/*
 * Moves save texts between memory and enciphered files in the data folder. Saving enciphers first
 * and then writes; loading reads, deciphers and returns the JSON, setting aside a file that does
 * not decipher. Both paths record the plain text per file in held_, which lets a later save of the
 * same text skip the write. The key is loaded in created(), so that must run before any save or
 * load.
 */
#include "state/WriteReadDJsonData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/RSAEncryption.h"

WriteReadDJsonData* WriteReadDJsonData::_instance = nullptr;

void WriteReadDJsonData::created() {
    _instance = this;
    RSAEncryption::loadKey(engine().resources());
}

WriteReadDJsonData::~WriteReadDJsonData() {
    if (_instance == this) _instance = nullptr;
}

bool WriteReadDJsonData::ForceSaveJson(std::string_view JsonStr, std::string_view filename) {
    const auto& folder = engine().dataFolder();
    const auto held = held_.find(filename);
    // The file must still exist as well: if it was deleted, the same text is written again.
    if (held != held_.end() && held->second == JsonStr && folder.exists(filename)) return true;
    const std::string path = folder.pathOf(filename);
    // Enciphering comes before any write, so a failure here leaves the old file as it was.
    const auto cipher = RSAEncryption::Encrypt(JsonStr);
    if (!cipher) {
        engine::Log::error("保存文件失败:" + path +
                           (RSAEncryption::keyUsable() ? " (cannot encipher)" : " (no usable save key)"));
        return false;
    }
    if (!folder.write(filename, *cipher)) {
        engine::Log::error("保存文件失败:" + path);
        return false;
    }
    engine::Log::info("保存文件成功:" + path);
    // Updated only after the write succeeded; otherwise a retry with the same text would be
    // skipped as already saved.
    if (held != held_.end())
        held->second = JsonStr;
    else
        held_.emplace(std::string(filename), std::string(JsonStr));
    return true;
}

std::optional<std::string> WriteReadDJsonData::LoadJsonFromFile(std::string_view filename) {
    const auto& folder = engine().dataFolder();
    if (!folder.exists(filename)) {
        engine::Log::info("文件不存在");
        return std::nullopt;
    }
    const auto text = folder.read(filename);
    if (!text) {
        engine::Log::error("cannot read " + folder.pathOf(filename));
        return std::nullopt;
    }
    if (text->empty()) {
        engine::Log::info(std::string(filename) + "文件内无数据");
        return std::nullopt;
    }
    // Without the key nothing can be told about the file: leave it where it is.
    if (!RSAEncryption::keyUsable()) {
        engine::Log::error("cannot read " + folder.pathOf(filename) + ": no usable save key");
        return std::nullopt;
    }
    auto json = RSAEncryption::Decipher(*text);
    if (!json) {
        KeepUnreadable(filename, "it does not decipher to UTF-8 text");
        return std::nullopt;
    }
    engine::Log::info(std::string(filename) + "数据读取成功");
    held_.insert_or_assign(std::string(filename), *json);
    return json;
}

void WriteReadDJsonData::KeepUnreadable(std::string_view filename, std::string_view reason) {
    // Forgets the text so that the next save is written even if it is identical and the file could
    // not be moved.
    if (const auto held = held_.find(filename); held != held_.end()) held_.erase(held);
    const auto& folder = engine().dataFolder();
    const std::string path = folder.pathOf(filename);
    if (const auto aside = folder.keepAside(filename))
        engine::Log::warning(path + " is unreadable (" + std::string(reason) + "); kept as " + *aside +
                             ", defaults used");
    else
        engine::Log::error(path + " is unreadable (" + std::string(reason) + ") and could not be kept aside");
}
