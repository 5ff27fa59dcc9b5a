// Feeds arbitrary bytes to the save-file decoder: Base64, AES-256-ECB/PKCS7, UTF-8 check, then the JSON
// parse into records as WriteReadDJsonData::LoadRecord does. It must never crash, and any UTF-8 text must
// come back unchanged from its enciphered file.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/RSAEncryption.h"
#include "state/SaveJson.h"
#include "state/UserDataStruct.h"

namespace {

// The key of the seed corpus.
constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";

template <class T>
void parseAs(std::string_view text) {
    T record{};
    try {
        savejson::parseRecord(text, record);
    } catch (const std::exception&) {
        // An unreadable record: LoadRecord keeps the file aside.
    }
}

void parseAsRecords(std::string_view text) {
    parseAs<UserDataStruct>(text);
    parseAs<std::vector<std::string>>(text);
    parseAs<std::map<int, bool>>(text);
    parseAs<std::vector<int>>(text);
}

}  // namespace

// The bytes are tried as a save file, and as the JSON text inside a well-formed one (which reaches the
// parser far more often than mutated cipher text does).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto text = RSAEncryption::Decipher(input, kKey)) parseAsRecords(*text);

    const auto file = RSAEncryption::Encrypt(input, kKey);
    if (!file) __builtin_trap();
    const auto back = RSAEncryption::Decipher(*file, kKey);
    if (back && *back != input) __builtin_trap();
    if (back) parseAsRecords(*back);
    return 0;
}
