#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "state/SaveJson.h"

// The save-file service: the only writer and reader of the enciphered JSON save files of the data folder.
// A file is one line of Base64 over AES-256-ECB/PKCS7 of the UTF-8 JSON text (RSAEncryption).
class WriteReadDJsonData : public engine::Component {
public:
    static WriteReadDJsonData* _instance;

    void created() override;
    ~WriteReadDJsonData() override;

    // Enciphers the text and replaces the file's whole content atomically; logs "保存文件成功:" + path on
    // success and a failure line otherwise. A text the file already holds (as last saved or loaded by
    // this service) is not written again.
    bool ForceSaveJson(std::string_view JsonStr, std::string_view filename);
    // The deciphered JSON text, or nothing when the file is missing, empty or does not decipher; an
    // undecipherable file is kept aside under another name so the next save cannot destroy it.
    std::optional<std::string> LoadJsonFromFile(std::string_view filename);
    // For owners whose text deciphered but is not the record they expect: keeps the file aside and logs.
    void KeepUnreadable(std::string_view filename, std::string_view reason);

    // Records map to JSON as state/SaveJson.h sets out (to_json over nlohmann::ordered_json and from_json
    // over nlohmann::json, written next to the record; from_json overwrites only the keys present).
    // Reads a record saved as JSON into `record` (through `parse`, savejson::parseRecord unless the record
    // needs its own). A missing, empty, undecipherable or unparsable file, or the literal null, leaves
    // `record` as it is (its defaults) and gives false; the unreadable ones are kept aside.
    template <class T>
    bool LoadRecord(std::string_view filename, T& record,
                    bool (*parse)(std::string_view, T&) = &savejson::parseRecord<T>) {
        const auto text = LoadJsonFromFile(filename);
        if (!text) return false;
        try {
            return parse(*text, record);
        } catch (const std::exception& e) {
            KeepUnreadable(filename, e.what());
            return false;
        }
    }
    // Serialises the record (compact, keys in declaration order) and saves it.
    template <class T>
    bool SaveRecord(std::string_view filename, const T& record) {
        return ForceSaveJson(savejson::dump(record), filename);
    }

private:
    // Per file, the JSON text it holds as far as this service knows.
    std::map<std::string, std::string, std::less<>> held_;
};
